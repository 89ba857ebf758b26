// The village area: the four need bars, the game-over panel, the use and drink buttons
// and the needs' components on the managers' object.
#include <string>

#include "needs/DrinkingSystem.h"
#include "needs/NeedsSystem.h"
#include "inventory/TestSave.h"
#include "needs/UseNeedItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiStyle.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/BackpackUi.h"
#include "scenes/village/NeedsUiLayout.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

using namespace needs;

// Assembles the survival-needs interface and connects it to the components that run it. The bars
// and the drink button hang from the on-foot canvas, while the game-over panel gets a canvas of
// its own. The systems then go onto the managers' object, the needs system first, because item use
// and drinking both take a reference to it. The on-foot canvas, the backpack interface, the hold
// point and the managers' object must therefore exist before the build runs.
constexpr int kGameOverOrder = 40;  // over every other panel

// Reuses the object's RectTransform if it has one and adds one otherwise, so callers may fetch the
// component afterwards without a null check. It leaves insideSafeArea alone; elements that need it
// set it themselves.
void PlaceAt(Object& o, const UiPlace& p) {
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) rect = &o.AddComponent<RectTransform>();
    rect->Place(p.anchor, p.position, p.size, p.pivot);
}

Image& Bar(SceneBuilder& b, Object& column, const NeedBar& bar, int row) {
    Image& back = UiBuilder::CreateImage(column, std::string(bar.name) + "Back", kBarBackColor);
    back.raycastTarget = false;
    // Rows count down from the column's top left corner: row 2 sits at y = -2 * 52 = -104. Bars
    // are 44 high, so 8 units stay free between them, and four rows fit the column's 208 units.
    PlaceAt(back.GetObject(), {{0, 1}, {0, -row * kBarPitch}, kBarSize, {0, 1}});
    Image& fill = UiBuilder::CreateImage(back.GetObject(), bar.name, bar.color);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    // An inset of 4 on each side leaves a 372 x 36 fill inside the 380 x 44 background, which
    // shows as a frame.
    fill.GetObject().GetComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    b.KeyName(fill.GetObject());
    // The label is a child of the background, not of the fill, so it keeps its place whatever the
    // fill shows.
    Text& label = UiBuilder::CreateText(back.GetObject(), std::string(bar.name) + "Label", bar.label, kBarFontSize,
                                        TextAlignment::MiddleLeft, kBarTextColor);
    label.GetObject().GetComponent<RectTransform>()->Stretch(14, 0, 0, 0);
    label.bold = true;
    return fill;
}

Button& PanelButton(SceneBuilder& b, Object& parent, const char* name, const char* caption, const UiPlace& p,
                    Color color) {
    Button& button = UiBuilder::CreateButton(parent, name, caption, color, UiStyle::RoundedPanel());
    // Slicing keeps the rounded corners in shape when the sprite is stretched to a wide button
    // such as 700 x 130.
    button.GetObject().GetComponent<Image>()->type = Image::Type::Sliced;
    PlaceAt(button.GetObject(), p);
    // The drink button is built here too, so changing this size also changes its caption.
    button.Caption()->fontSize = kGameOverButtonFontSize;
    button.Caption()->bold = true;
    b.KeyName(button.GetObject());
    return button;
}

}  // namespace

void BuildNeeds(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    Object& onFoot = v.ui.canvas->GetObject();
    SceneNode column = b.Node(onFoot).Child("NeedBars");
    PlaceAt(column.Obj(), kBarsPlace);
    // The bars are placed relative to the column, so setting the flag here moves all four
    // together.
    column->GetComponent<RectTransform>()->insideSafeArea = true;
    Image& health = Bar(b, column.Obj(), kHealthBar, 0);
    Image& food = Bar(b, column.Obj(), kFoodBar, 1);
    Image& water = Bar(b, column.Obj(), kWaterBar, 2);
    Image& fatigue = Bar(b, column.Obj(), kFatigueBar, 3);

    // The game-over panel: its backdrop takes every press while it is up.
    Canvas& overCanvas = UiBuilder::CreateCanvas(world, "GameOverUi", kGameOverOrder);
    Image& backdrop = UiBuilder::CreateImage(overCanvas.GetObject(), "GameOverPanel", kGameOverColor);
    Object& panel = backdrop.GetObject();
    b.KeyName(panel);
    Text& title = UiBuilder::CreateText(panel, "GameOverTitle", "Вы погибли", kGameOverTitleSize,
                                        TextAlignment::MiddleCenter, kGameOverTitleColor);
    PlaceAt(title.GetObject(), kGameOverTitle);
    title.bold = true;
    Button& advert = PanelButton(b, panel, "ContinueForAdButton", "Продолжить за рекламу", kContinuePlace,
                                 kAdvertButtonColor);
    advert.GetObject().SetActive(false);  // the adverts decide when it is offered
    Button& startOver = PanelButton(b, panel, "StartOverButton", "Начать заново", kStartOverPlace,
                                    kStartOverColor);
    // Hidden only once its children are built. The advert button has been switched off separately,
    // so showing the panel does not bring it up.
    panel.SetActive(false);

    Object* managers = world.FindByPath("GameManagers");
    SceneNode node = b.Node(*managers);
    auto& needs = node.Add<NeedsSystem>();
    // These references go to the coloured fills that Bar returns, not to their backgrounds.
    b.Ref(needs, "healthIndicator", needs.healthIndicator, &health);
    b.Ref(needs, "foodIndicator", needs.foodIndicator, &food);
    b.Ref(needs, "waterIndicator", needs.waterIndicator, &water);
    b.Ref(needs, "fatigueIndicator", needs.fatigueIndicator, &fatigue);
    // In minutes: health 10, food 30, water 25 and fatigue 40.
    needs.secondsToEmptyHealth = kSecondsToEmptyHealth;
    needs.secondsToEmptyFood = kSecondsToEmptyFood;
    needs.secondsToEmptyWater = kSecondsToEmptyWater;
    needs.secondsToEmptyFatigue = kSecondsToEmptyFatigue;
    // The title and both buttons are children of this object, so switching it shows or hides the
    // whole panel.
    b.Ref(needs, "panelGameOver", needs.panelGameOver, &panel);
    startOver.onClick.AddPersistentListener(&needs, &NeedsSystem::StartOver);

    const BackpackUi& bag = v.backpack;
    auto& use = node.Add<UseNeedItem>();
    b.Ref(use, "useButton", use.useButton, bag.useButton.Get());
    b.Ref(use, "removeButton", use.removeButton, bag.putBackButton.Get());
    b.Ref(use, "holdTransform", use.holdTransform, v.rig.holdPoint.Get());
    b.Ref(use, "needSystem", use.needSystem, &needs);
    b.Ref(use, "tSave", use.tSave, bag.testSave.Get());

    Button& drinkButton = PanelButton(b, onFoot, "DrinkButton", "ПИТЬ", kDrinkPlace, kDrinkButtonColor);
    drinkButton.role = "action";  // E on a computer
    // PanelButton does not set this flag, and this button sits near the screen's edge.
    drinkButton.GetObject().GetComponent<RectTransform>()->insideSafeArea = true;
    drinkButton.GetObject().SetActive(false);
    auto& sound = node.Add<AudioSource>();
    sound.clip = SoundBank::Drinking();  // what the source is known to play
    auto& drinking = node.Add<DrinkingSystem>();
    b.Ref(drinking, "needSystem", drinking.needSystem, &needs);
    b.Ref(drinking, "drinkButton", drinking.drinkButton, &drinkButton);
    drinking.maxDistanceRay = kDrinkReach;
    drinking.sound = SoundBank::Drinking();
    b.Ref(drinking, "audioSource", drinking.audioSource, &sound);
}

}  // namespace kh::village
