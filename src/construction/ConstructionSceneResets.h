#pragma once
// Registers the construction site's scene-load resets (the finished-module count and the
// house status the car seller reads), so that a new game's reload starts from nothing.
// Called from the scene builds, never from a static initialiser.
namespace kh {
void RegisterConstructionSceneResets();
}  // namespace kh
