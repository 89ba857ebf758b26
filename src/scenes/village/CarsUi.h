#pragma once
// The car interfaces' pieces: a rounded panel and a rounded button with its caption,
// shared by the driving interface, the evacuation panel and the sellers' panels.
#include <string>

#include "platform/base/Color.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"

namespace kh {
class Button;
}

namespace kh::village {

SceneNode BuildCarPanel(const SceneNode& parent, std::string name, const UiPlace& place);
Button& BuildCarButton(const SceneNode& parent, std::string name, const UiPlace& place, const char* caption,
                       Color color, float fontSize, Color textColor = Color::White());

}  // namespace kh::village
