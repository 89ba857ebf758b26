// The interface while walking: the joystick on the left, the look area on the right
// half, the jump button, the one contextual action button, the message panel and the
// money in the top right corner.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

RectTransform& Place(const SceneNode& n, const UiPlace& p) {
    auto& rect = n.Add<RectTransform>();
    rect.Place(p.anchor, p.position, p.size, p.pivot);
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

}  // namespace

void BuildOnFootUi(SceneBuilder& b, Village& v) {
    SceneNode canvas = b.Root("OnFootUi").KeyName();
    v.ui.canvas = &canvas.Add<Canvas>();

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
    v.ui.jumpButton = &RoundButton(jump, kJumpPlace, "jump", SceneArt::JumpIcon());

    // Hidden until something in view offers an action; the caption sits under the icon.
    SceneNode action = canvas.Child("ActionButton").KeyName();
    v.ui.actionButton = &RoundButton(action, kActionPlace, "action", SceneArt::ActionIcon());
    SceneNode caption = action.Child("Caption");
    Place(caption, kActionCaptionPlace);
    auto& captionText = caption.Add<Text>();
    captionText.fontSize = kCaptionFontSize;
    captionText.bold = true;
    captionText.wrap = false;
    action.Inactive();

    SceneNode panel = canvas.Child("MessagePanel").KeyName();
    Place(panel, kMessagePlace);
    auto& panelImage = panel.Add<Image>();
    panelImage.sprite = SceneArt::Panel();
    panelImage.type = Image::Type::Sliced;
    panelImage.color = kPanelColor;
    panelImage.raycastTarget = false;
    SceneNode message = panel.Child("MessageText").KeyName();
    message.Add<RectTransform>().Stretch(24, 12, 24, 12);
    auto& messageText = message.Add<Text>();
    messageText.fontSize = kMessageFontSize;
    panel.Inactive();
    v.ui.messagePanel = &panel.Obj();
    v.ui.messageText = &messageText;

    SceneNode moneyPanel = canvas.Child("MoneyPanel");
    Place(moneyPanel, kMoneyPlace);
    auto& moneyImage = moneyPanel.Add<Image>();
    moneyImage.sprite = SceneArt::Panel();
    moneyImage.type = Image::Type::Sliced;
    moneyImage.color = kPanelColor;
    moneyImage.raycastTarget = false;
    SceneNode money = moneyPanel.Child("MoneyLabel").KeyName();
    money.Add<RectTransform>().Stretch(16, 4, 16, 4);
    auto& moneyText = money.Add<Text>();
    moneyText.fontSize = kMoneyFontSize;
    moneyText.alignment = TextAlignment::MiddleRight;
    moneyText.bold = true;
    moneyText.wrap = false;
    v.ui.moneyLabel = &moneyText;
}

}  // namespace kh::village
