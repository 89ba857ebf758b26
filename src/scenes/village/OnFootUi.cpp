// The interface while walking: the joystick on the left, the look area on the right
// half, the jump button, the one contextual action button, the aim dot, the message
// panel and the money in the top right corner. Controls sit inside the safe area.
#include "platform/audio/AudioSource.h"
#include "platform/ui/AimDot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFeedback.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/PanelFitsText.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

RectTransform& Place(const SceneNode& n, const UiPlace& p) {
    auto& rect = n.Add<RectTransform>();
    rect.Place(p.anchor, p.position, p.size, p.pivot);
    rect.insideSafeArea = true;
    return rect;
}

// A round button with an icon on it; its caption (if any) is a child label.
Button& RoundButton(const SceneNode& n, const UiPlace& p, const char* role, std::shared_ptr<const Sprite> icon) {
    Place(n, p);
    auto& image = n.Add<Image>();
    image.sprite = std::move(icon);
    image.preserveAspect = true;
    auto& button = n.Add<Button>();
    button.role = role;
    return button;
}

void BuildAimDot(const SceneNode& canvas, Village& v) {
    SceneNode dot = canvas.Child("AimDot").KeyName();
    auto& rect = dot.Add<RectTransform>();
    rect.Place(kAimDotPlace.anchor, kAimDotPlace.position, kAimDotPlace.size);
    auto& image = dot.Add<Image>();
    image.sprite = AimDot::Picture();
    image.raycastTarget = false;
    auto& aim = dot.Add<AimDot>();
    aim.litColor = UiStyle::kAccent;
    aim.offers.emplace_back(v.ui.actionButton.Get());
    v.ui.aimDot = &aim;
}

}  // namespace

Button& BuildCaptionedRoundButton(const SceneNode& node, const UiPlace& place, const char* role,
                                  std::shared_ptr<const Sprite> icon) {
    Button& button = RoundButton(node, place, role, std::move(icon));
    SceneNode caption = node.Child("Caption");
    Place(caption, kActionCaptionPlace);
    auto& text = caption.Add<Text>();
    text.fontSize = kCaptionFontSize;
    text.bold = true;
    text.wrap = false;
    UiStyle::OutlineOverWorld(text);
    return button;
}

Button& BuildJobButton(const SceneNode& node, std::shared_ptr<const Sprite> icon) {
    Button& button = BuildCaptionedRoundButton(node, kJobButtonPlace, "", std::move(icon));
    Text& text = *button.Caption();
    text.GetObject().GetComponent<RectTransform>()->Place(kJobCaptionPlace.anchor, kJobCaptionPlace.position,
                                                          kJobCaptionPlace.size, kJobCaptionPlace.pivot);
    text.fontSize = kJobCaptionFontSize;
    text.wrap = true;
    text.alignment = TextAlignment::UpperCenter;
    node.Inactive();
    return button;
}

TextPanel BuildTextPanel(const SceneNode& parent, std::string name, std::string labelName, const UiPlace& place,
                         Vec2 inset) {
    SceneNode panel = parent.Child(std::move(name)).KeyName();
    Place(panel, place);
    auto& image = panel.Add<Image>();
    image.sprite = UiStyle::RoundedPanel();
    image.type = Image::Type::Sliced;
    image.color = kPanelColor;
    image.raycastTarget = false;
    SceneNode label = panel.Child(std::move(labelName)).KeyName();
    label.Add<RectTransform>().Stretch(inset.x, inset.y, inset.x, inset.y);
    return {&panel.Obj(), &label.Add<Text>()};
}

void BuildOnFootUi(SceneBuilder& b, Village& v) {
    SceneNode canvas = b.Root("OnFootUi").KeyName();
    v.ui.canvas = &canvas.Add<Canvas>();
    canvas.Add<AudioSource>();
    canvas.Add<UiFeedback>();

    // The pad and its knob.
    SceneNode pad = canvas.Child("Joystick").KeyName();
    Place(pad, kJoystickPlace);
    pad.Add<Image>().sprite = SceneArt::JoystickPad();
    auto& joystick = pad.Add<Joystick>();
    SceneNode knob = pad.Child("JoystickKnob");
    auto& knobRect = Place(knob, kJoystickKnobPlace);
    auto& knobImage = knob.Add<Image>();
    knobImage.sprite = SceneArt::JoystickKnob();
    knobImage.raycastTarget = false;
    b.Ref(joystick, "handle", joystick.handle, &knobRect);
    v.ui.joystick = &joystick;

    // Looking is read from raw touches on the right half; this element only marks the
    // area and catches nothing, so buttons over it stay pressable.
    SceneNode look = canvas.Child("LookArea");
    auto& lookRect = look.Add<RectTransform>();
    lookRect.anchorMin = {0.5f, 0};
    lookRect.anchorMax = {1, 1};
    lookRect.sizeDelta = {0, 0};
    v.ui.lookArea = &lookRect;

    SceneNode jump = canvas.Child("JumpButton").KeyName();
    v.ui.jumpButton = &RoundButton(jump, kJumpPlace, "jump", Icons::Get(Icon::Jump));

    // Hidden until something in view offers an action; the caption sits under the icon.
    SceneNode action = canvas.Child("ActionButton").KeyName();
    v.ui.actionButton = &BuildCaptionedRoundButton(action, kActionPlace, "action", Icons::Get(Icon::Use));
    action.Inactive();

    BuildAimDot(canvas, v);

    TextPanel money = BuildTextPanel(canvas, "MoneyPanel", "MoneyLabel", kMoneyPlace, {16, 4});
    Text& moneyText = *money.text;
    moneyText.fontSize = kMoneyFontSize;
    moneyText.alignment = TextAlignment::MiddleRight;
    moneyText.bold = true;
    moneyText.wrap = false;
    v.ui.moneyLabel = &moneyText;

    // Messages have a canvas of their own, above the open backpack.
    SceneNode messages = b.Root("MessageUi").KeyName();
    messages.Add<Canvas>().sortingOrder = kMessageCanvasOrder;
    TextPanel message = BuildTextPanel(messages, "MessagePanel", "MessageText", kMessagePlace, kMessageInset);
    message.text->fontSize = kMessageFontSize;
    auto& fit = message.panel->AddComponent<PanelFitsText>();
    b.Ref(fit, "text", fit.text, message.text);
    fit.inset = kMessageInset;
    fit.minHeight = kMessagePlace.size.y;
    message.text->alignment = TextAlignment::UpperCenter;  // a long message grows down, never over the clock
    message.panel->SetActive(false);
    v.ui.messagePanel = message.panel;
    v.ui.messageText = message.text;
}

}  // namespace kh::village
