/*
 * Builds ready-wired controls by stacking small steps. Element makes a child object with a
 * stretched RectTransform, CreateImage and CreateText add a graphic to it, and the larger controls
 * start from CreateImage, resize the result with Place and hang their parts below it as children.
 * The control component goes on the background image's own object, so a press on the background
 * finds the control directly.
 */
#include "platform/ui/UiBuilder.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IconShape.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/VerticalLayout.h"

namespace kh {

namespace {

// The new object joins its parent's world. Callers that want a fixed size must Place the rectangle
// afterwards.
RectTransform& Element(Object& parent, std::string name) {
    Object& o = parent.GetWorld().CreateObject(std::move(name), &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.Stretch();
    return rt;
}

}  // namespace

// Adds no RectTransform: the layout pass gives an enabled canvas the whole screen as its
// rectangle.
Canvas& UiBuilder::CreateCanvas(World& world, std::string name, int sortingOrder, Object* parent) {
    Object& o = world.CreateObject(std::move(name), parent);
    auto& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

RectTransform& UiBuilder::CreateElement(Object& parent, std::string name) { return Element(parent, std::move(name)); }

Image& UiBuilder::CreateImage(Object& parent, std::string name, Color color, std::shared_ptr<const Sprite> sprite) {
    Object& o = Element(parent, std::move(name)).GetObject();
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    // A sprite with a border, such as RoundedRect's corner radius, is drawn sliced so that its
    // corners keep their size; a zero border leaves the image's default type.
    if (image.sprite && image.sprite->Border() != Vec4{}) image.type = Image::Type::Sliced;
    return image;
}

Text& UiBuilder::CreateText(Object& parent, std::string name, std::string text, float fontSize,
                            TextAlignment alignment, Color color) {
    Object& o = Element(parent, std::move(name)).GetObject();
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    return t;
}

Button& UiBuilder::CreateButton(Object& parent, std::string name, std::string caption, Color color,
                                std::shared_ptr<const Sprite> sprite) {
    Image& image = CreateImage(parent, std::move(name), color, std::move(sprite));
    Object& o = image.GetObject();
    o.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {240, 90});
    auto& b = o.AddComponent<Button>();
    Text& text = CreateText(o, "Text", std::move(caption), 36);
    // Tests image.sprite because the parameter was moved from above. The style also picks the
    // caption's colour from the panel's brightness, so both must exist by now.
    if (!image.sprite) UiStyle::StyleButton(image, &text);
    return b;
}

Slider& UiBuilder::CreateSlider(Object& parent, std::string name, float minValue, float maxValue, bool wholeNumbers) {
    Image& background = CreateImage(parent, std::move(name), Color(0.3f, 0.3f, 0.3f));
    Object& o = background.GetObject();
    o.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 40});
    Image& fill = CreateImage(o, "Fill", Color(0.35f, 0.7f, 0.35f));
    // Keeps the fill out of hit testing, so a press there is left to the graphics under it.
    fill.raycastTarget = false;
    Image& knob = CreateImage(o, "Handle", Color::White(), Sprite::Circle("slider-knob", 64, Color::White()));
    knob.preserveAspect = true;  // round whatever height the slider gives it
    knob.GetObject().GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {56, 56});
    auto& s = o.AddComponent<Slider>();
    s.fillRect = fill.GetObject().GetComponent<RectTransform>();
    s.handleRect = knob.GetObject().GetComponent<RectTransform>();
    s.SetWholeNumbers(wholeNumbers);
    s.SetMinValue(minValue);
    s.SetMaxValue(maxValue);
    // The starting value comes after the step rule and both limits, so it is set against the final
    // range.
    s.SetValueWithoutNotify(minValue);
    return s;
}

Toggle& UiBuilder::CreateToggle(Object& parent, std::string name, bool isOn) {
    // A rounded box with a tick, in the controls' one look.
    Image& box = CreateImage(parent, std::move(name), Color::White(), UiStyle::RoundedPanel());
    box.type = Image::Type::Sliced;
    Object& o = box.GetObject();
    o.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {60, 60});
    // One tick sprite serves every toggle: the static is built on the first call. The lambda
    // captures nothing, so it can be run again at any size.
    static const auto tick = Sprite::Painted("Tick", 64, 64, [](int w, int h) {
        // Points run from 0 to 1 with y downwards; the two strokes meet at (0.4, 0.78), the tick's
        // lowest point.
        static const IconShape shape =
            IconShape().Stroke({0.14f, 0.52f}, {0.4f, 0.78f}, 0.16f).Stroke({0.4f, 0.78f}, {0.86f, 0.22f}, 0.16f);
        // Every channel starts at 255 and the loop replaces just the alpha with the shape's
        // coverage, which leaves a white tick for the image's colour to tint.
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] =
                    uint8_t(255 * shape.Coverage({(x + 0.5f) / float(w), (y + 0.5f) / float(h)}, float(std::min(w, h))));
        return px;
    });
    Image& check = CreateImage(o, "Checkmark", Color(0.2f, 0.6f, 0.2f), tick);
    check.GetObject().GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    check.raycastTarget = false;
    auto& t = o.AddComponent<Toggle>();
    t.graphic = &check;
    // The graphic must be wired first, because setting the state is what shows or hides it, also
    // for a toggle that starts off.
    t.SetIsOnWithoutNotify(isOn);
    return t;
}

Joystick& UiBuilder::CreateJoystick(Object& parent, std::string name, float diameter) {
    Image& pad = CreateImage(parent, std::move(name), Color(1, 1, 1, 0.35f), Sprite::Circle("joystick-pad", 128, Color::White()));
    Object& o = pad.GetObject();
    o.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    Image& knob = CreateImage(o, "Knob", Color(1, 1, 1, 0.8f), Sprite::Circle("joystick-knob", 64, Color::White()));
    // The knob is 0.4 of the pad: 120 units across at the default diameter of 300.
    knob.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {diameter * 0.4f, diameter * 0.4f});
    auto& j = o.AddComponent<Joystick>();
    j.handle = knob.GetObject().GetComponent<RectTransform>();
    return j;
}

ScrollView& UiBuilder::CreateScrollView(Object& parent, std::string name, Color background) {
    Image& viewport = CreateImage(parent, std::move(name), background);
    Object& o = viewport.GetObject();
    RectTransform& content = Element(o, "Content");
    // Spans the viewport's width and hangs from its top edge by its own top. A taller list
    // therefore grows downwards, and offset 0 shows its first row.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    content.anchoredPosition = {0, 0};
    auto& list = content.GetObject().AddComponent<VerticalLayout>();
    // The height set to 0 above is replaced by the list when it arranges its children, and the
    // scroll range follows from it.
    list.fitHeight = true;
    auto& s = o.AddComponent<ScrollView>();
    s.content = &content;
    return s;
}

}  // namespace kh
