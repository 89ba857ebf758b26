// Help for a newcomer: help pages at the gate, the garden and the sawmill (each until it
// was confirmed once), descriptions at the info points while the player stands there,
// and the welcome of a new game.
#include "platform/ui/Canvas.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quests/HelpTrigger.h"
#include "quests/InfoTrigger.h"
#include "quests/ShowInfoPanel.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Above the screen's centre, so that the aim dot stays in sight.
constexpr UiPlace kPagePlace{{0.5f, 0.72f}, {0, 0}, {1240, 440}};
constexpr UiPlace kPageButtonPlace{{0.5f, 0}, {0, 66}, {360, 92}};
// Width, height and depth; BuildVolume raises the centre by half the height, 1.5, so the volume
// spans 0 to 3 above the ground.
constexpr Vec3 kPointVolume{4, 3, 4};
constexpr float kPageFontSize = 38;

// A page of text with one button at its foot.
struct Page {
    Object* panel;
    Button* button;
};

// Builds the page and its button under the canvas and returns just the two parts the caller must
// wire to a component; no click handler is set here.
Page BuildPage(SceneBuilder& b, Village& v, const std::string& name, const std::string& buttonName, const char* text,
               const char* caption) {
    TextPanel page = BuildTextPanel(b.Node(v.ui.canvas->GetObject()), name, name + "Text", kPagePlace, {40, 128});
    page.text->text = text;
    page.text->fontSize = kPageFontSize;
    SceneNode ok = b.Node(*page.panel).Child(buttonName).KeyName();
    ok.Add<RectTransform>().Place(kPageButtonPlace.anchor, kPageButtonPlace.position, kPageButtonPlace.size);
    auto& image = ok.Add<Image>();
    auto& button = ok.Add<Button>();
    SceneNode label = ok.Child(buttonName + "Caption");
    label.Add<RectTransform>().Stretch();
    auto& captionText = label.Add<Text>();
    captionText.text = caption;
    captionText.fontSize = kCaptionFontSize;
    captionText.bold = true;
    UiStyle::StyleButton(image, &captionText);
    // Pages start hidden, since all of them are built up front and share one place on the screen.
    page.panel->SetActive(false);
    return {page.panel, &button};
}

SceneNode BuildVolume(SceneBuilder& b, const std::string& name, Vec2 at) {
    SceneNode point = b.Root(name).KeyName().At(OnGround(at));
    auto& volume = point.Add<BoxCollider>();
    volume.size = kPointVolume;
    volume.center = {0, kPointVolume.y / 2, 0};
    // A trigger notices the player without blocking the way.
    volume.SetTrigger(true);
    return point;
}

}  // namespace

// Needs the canvas and the dialogue's info panel in v to exist already. Each help point gets a
// page and button of its own, while the info points share the dialogue's one panel and text and
// carry only their description.
void BuildHelpPoints(SceneBuilder& b, Village& v) {
    for (const HelpPoint& h : kHelpPoints) {
        // One string is both the object's name and the save key, so renaming a help point in the
        // data also cuts it off from what existing saves hold.
        std::string key = std::string("Help_") + h.name;
        Page page = BuildPage(b, v, "HelpPage_" + std::string(h.name), "HelpOk_" + std::string(h.name), h.text,
                              kHelpConfirm);
        SceneNode point = BuildVolume(b, key, h.position);
        auto& help = point.Add<HelpTrigger>();
        help.saveKey = key;
        // Two points with one name would share a saved state, so the key is registered as unique.
        b.UniqueKey("save key", key, point.Obj());
        b.Ref(help, "trigger", help.trigger, &point.Obj());
        b.Ref(help, "helpList", help.helpList, page.panel);
        b.Ref(help, "button", help.button, page.button);
    }
    for (const InfoPoint& i : kInfoPoints) {
        SceneNode point = BuildVolume(b, std::string("Info_") + i.name, i.position);
        auto& info = point.Add<InfoTrigger>();
        info.description = i.text;
        b.Ref(info, "panelDescription", info.panelDescription, v.dialogue.infoPanel.Get());
        b.Ref(info, "descripionText", info.descripionText, v.dialogue.infoText.Get());
    }
    Page welcome = BuildPage(b, v, "WelcomePanel", "WelcomeStart", kWelcomeText, kWelcomeButton);
    // The component sits on a root object of its own, as the panel it is given starts inactive.
    auto& show = b.Root("Welcome").KeyName().Add<ShowInfoPanel>();
    b.Ref(show, "panel", show.panel, welcome.panel);
    b.Ref(show, "button", show.button, welcome.button);
}

}  // namespace kh::village
