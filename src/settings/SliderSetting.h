#pragma once
// What both settings sliders do: show a stored value without raising a change (opening
// the screen writes nothing), and store and flush the value the player drags to.
#include <string_view>

#include "platform/core/Handle.h"

namespace kh {

class Slider;
class Text;

namespace SliderSetting {

void Show(Slider& slider, Text* valueLabel, float value);
void Store(const Slider& slider, Text* valueLabel, std::string_view key);

}  // namespace SliderSetting
}  // namespace kh
