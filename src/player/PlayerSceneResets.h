#pragma once
// Process-wide player state that must start fresh with every scene (the look lock, the
// action button's last target, the balance read from the store). Every scene build calls this; it is cheap and safe to
// call again (each reset is registered once under its own key).
namespace kh {

void RegisterPlayerSceneResets();

}  // namespace kh
