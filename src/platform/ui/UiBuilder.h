#pragma once
// Shorthands for building interface objects in scene code. Each creates the object(s)
// with the usual parts and returns the main component; adjust the RectTransform
// (GetComponent<RectTransform>()->Place / Stretch) afterwards. Sizes are reference units.
#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/core/World.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStyle.h"

namespace kh {

class Button;
class Canvas;
class Image;
class Joystick;
class RectTransform;
class ScrollView;
class Slider;
class Toggle;

class UiBuilder {
public:
    // A screen canvas (a top object unless `parent` is given).
    static Canvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0, Object* parent = nullptr);
    // An element with only a RectTransform, stretched over its parent.
    static RectTransform& CreateElement(Object& parent, std::string name);
    // An element with an Image, stretched over its parent (a panel or a picture).
    static Image& CreateImage(Object& parent, std::string name, Color color,
                              std::shared_ptr<const Sprite> sprite = nullptr);
    // A label stretched over its parent.
    static Text& CreateText(Object& parent, std::string name, std::string text, float fontSize = 36,
                            TextAlignment alignment = TextAlignment::MiddleCenter, Color color = Color::Black());
    // A button: Image (its icon/background, raycast target) and Button on the object,
    // a stretched caption label child named "Text". Size 240 x 90 at the parent's centre.
    // Without a sprite it takes the game's button look (UiStyle) in `color`.
    static Button& CreateButton(Object& parent, std::string name, std::string caption, Color color = UiStyle::kButton,
                                std::shared_ptr<const Sprite> sprite = nullptr);
    // A horizontal slider 400 x 40: background image, "Fill" and "Handle" children wired.
    static Slider& CreateSlider(Object& parent, std::string name, float minValue, float maxValue, bool wholeNumbers);
    // A toggle 60 x 60 with a "Checkmark" child image wired as its graphic.
    static Toggle& CreateToggle(Object& parent, std::string name, bool isOn);
    // A round joystick pad of `diameter` with a "Knob" child wired as its handle.
    static Joystick& CreateJoystick(Object& parent, std::string name, float diameter = 300);
    // A viewport (ScrollView + Image) stretched over its parent, with a top-anchored
    // "Content" child that stacks its children (VerticalLayout fitting its height).
    static ScrollView& CreateScrollView(Object& parent, std::string name, Color background = Color::Clear());
};

}  // namespace kh
