// The dialogue panel on the on-foot interface: the villager's line over a column of
// answer buttons, low and right of the joystick, where the left thumb reaches the answers
// and the middle of the view (the villager) stays free; it keeps left of the held tool's
// button and under the strips below the messages. Also the info points' panel, which the
// info points share (their volumes never overlap), a strip under the messages.
#include "platform/ui/Canvas.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayout.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr float kBesideJoystick = kJoystickPlace.position.x + kJoystickPlace.size.x / 2 + 20;
// Left of the held tool's caption on a 4:3 screen, under the second strip on a 16:9 one.
constexpr UiPlace kDialogPlace{{0, 0}, {kBesideJoystick, 24}, {390, 436}, {0, 0}};
constexpr UiPlace kPlaceInfoPlace = kSecondStripPlace;
constexpr float kLineHeight = 196;  // six lines of the longest villager's line
constexpr float kAnswerHeight = 64;
constexpr float kAnswerSpacing = 8;
constexpr float kLineFontSize = 26;
constexpr float kAnswerFontSize = 26;  // the longest answers take two lines

void BuildAnswerTemplate(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    Object* existing = world.FindTemplate("AnswerButton");  // templates outlive a scene load
    if (!existing) {
        Object& button = world.CreateTemplate("AnswerButton");
        auto& rect = button.AddComponent<RectTransform>();
        rect.sizeDelta = {0, kAnswerHeight};
        auto& image = button.AddComponent<Image>();
        button.AddComponent<Button>();
        Object& caption = world.CreateObject("Caption", &button);
        caption.AddComponent<RectTransform>().Stretch(20, 2, 20, 2);
        auto& text = caption.AddComponent<Text>();
        text.fontSize = kAnswerFontSize;
        text.alignment = TextAlignment::MiddleLeft;
        UiStyle::StyleButton(image, &text);
        existing = &button;
    }
    v.dialogue.answerTemplate = existing;
}

}  // namespace

void BuildDialogueUi(SceneBuilder& b, Village& v) {
    SceneNode canvas = b.Node(v.ui.canvas->GetObject());
    TextPanel dialog = BuildTextPanel(canvas, "DialogPanel", "NpcText", kDialogPlace, {28, 0});
    // The line takes the top of the panel, the answers the rest.
    auto* lineRect = dialog.text->GetObject().GetComponent<RectTransform>();
    lineRect->Stretch(28, kDialogPlace.size.y - kLineHeight, 28, 16);
    dialog.text->fontSize = kLineFontSize;
    dialog.text->alignment = TextAlignment::UpperLeft;

    SceneNode answers = b.Node(*dialog.panel).Child("AnswersPanel").KeyName();
    answers.Add<RectTransform>().Stretch(20, 20, 20, kLineHeight + 20);
    auto& layout = answers.Add<VerticalLayout>();
    layout.spacing = kAnswerSpacing;
    dialog.panel->SetActive(false);

    v.dialogue.panel = dialog.panel;
    v.dialogue.npcText = dialog.text;
    v.dialogue.answersPanel = &answers.Obj();
    BuildAnswerTemplate(b, v);

    TextPanel info = BuildTextPanel(canvas, "PlaceInfoPanel", "PlaceInfoText", kPlaceInfoPlace, {24, 12});
    FitPanelToText(b, info, {24, 12}, kPlaceInfoPlace.size.y);
    info.text->fontSize = kStripFontSize;
    info.panel->SetActive(false);
    v.dialogue.infoPanel = info.panel;
    v.dialogue.infoText = info.text;
}

}  // namespace kh::village
