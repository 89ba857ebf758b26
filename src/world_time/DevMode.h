#pragma once
// Whether the developer tools (fast time) are shown. Never on in a normal game.
namespace kh {

bool DevModeOn();

}  // namespace kh
