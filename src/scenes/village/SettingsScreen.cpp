// The settings screen behind the gear button, the components that apply the stored
// settings at start, and the frame counter in the HUD's corner.
#include <string>

#include "inventory/Inventory.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasCover.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiStyle.h"
#include "player/SceneLoader.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"
#include "settings/ChangeSensitivity.h"
#include "settings/ChangeValueGrass.h"
#include "settings/DeleteAll.h"
#include "settings/FPS.h"
#include "settings/GrassSettings.h"
#include "settings/LoadShadowValues.h"
#include "settings/SetCameraFarClipPlane.h"
#include "settings/ShadowSettings.h"
#include "settings/StoredSettings.h"
#include "world_time/DynamicLight.h"
#include "world_time/LightSettings.h"

namespace kh::village {
namespace {

// Under the needs bars in the top left corner.
constexpr UiPlace kSettingsButtonPlace{{0, 1}, {85, -320}, {130, 130}};
// Anchor and pivot are both the lower left corner, so the label keeps a margin of 10 from that
// corner and grows up and to the right.
constexpr UiPlace kFpsPlace{{0, 0}, {10, 10}, {260, 50}, {0, 0}};
constexpr int kSettingsCanvasOrder = 15;
// The step from one row to the next; a row itself is 10 less, 86 high, which leaves the gap
// between rows.
constexpr float kRowHeight = 96;
// Shared by all rows: controls start 20 to the right of this width, at 540 of the row's 1500. A
// slider 700 wide then ends at 1240, clear of the value text that fills 1300 to 1500.
constexpr float kLabelWidth = 520;
constexpr float kFontSize = 40;
constexpr float kChoiceFontSize = 32;
constexpr Color kPanel{0.08f, 0.1f, 0.12f, 0.94f};
constexpr Color kDanger{0.62f, 0.16f, 0.14f, 0.95f};
// Lighter than the panel, so that the buttons read as buttons on it.
constexpr Color kChoice{0.24f, 0.29f, 0.36f, 1};

// Places the component's own element: `position` is counted from the anchor point of the parent to
// the pivot of the element. The object must already have a RectTransform, as the result of the
// lookup is used unchecked. The rectangle is returned so that a caller can go on to set
// insideSafeArea.
RectTransform& Put(Component& c, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto& rect = *c.GetObject().GetComponent<RectTransform>();
    rect.Place(anchor, position, size, pivot);
    return rect;
}

Text& Label(Object& parent, std::string name, std::string text, TextAlignment align = TextAlignment::MiddleLeft) {
    return UiBuilder::CreateText(parent, std::move(name), std::move(text), kFontSize, align, Color::White());
}

// One row of the screen: its title on the left; the control goes to the right of it.
float RowY(int row) { return -150 - kRowHeight * float(row); }

// Returns the row's object, which becomes the parent of its controls, so they are placed from the
// row's edges and not from the panel's. Row 0 lies at -150 from the top of the panel and row 6 at
// -150 - 96 * 6 = -726.
Object& Row(Object& panel, int row, std::string name, std::string title) {
    RectTransform& r = UiBuilder::CreateElement(panel, std::move(name));
    r.Place({0.5f, 1}, {0, RowY(row)}, {1500, kRowHeight - 10});
    Put(Label(r.GetObject(), "Title", std::move(title)), {0, 0.5f}, {0, 0}, {kLabelWidth, 80}, {0, 0.5f});
    return r.GetObject();
}

// What a settings component needs from a slider row. The pointers own nothing; they serve to wire
// the components while the screen is built.
struct SliderRow {
    Slider* slider;
    Text* value;
};

// Builds only the widgets: the value text starts empty and no listener is added, so the caller
// must hand both parts to a component. `whole` limits the slider to whole numbers.
SliderRow BuildSliderRow(SceneBuilder& b, Object& panel, int row, const char* name, const char* title, float min,
                         float max, bool whole) {
    Object& r = Row(panel, row, std::string(name) + "Row", title);
    Slider& slider = UiBuilder::CreateSlider(r, name, min, max, whole);
    Put(slider, {0, 0.5f}, {kLabelWidth + 20, 0}, {700, 48}, {0, 0.5f});
    b.KeyName(slider.GetObject());
    Text& value = Label(r, std::string(name) + "Value", "", TextAlignment::MiddleRight);
    Put(value, {1, 0.5f}, {0, 0}, {200, 80}, {1, 0.5f});
    return {&slider, &value};
}

// Adds one more ChangeValueGrass to `owner` on each call. The components on that one object differ
// by their slider, text, default and `saveKey`, so two rows must not share a key. The view
// distance row uses it too, though it has nothing to do with grass.
void BuildGrassSlider(SceneBuilder& b, Object& panel, SceneNode& owner, int row, const char* name, const char* title,
                      const char* key, float min, float max, float defaultValue) {
    SliderRow s = BuildSliderRow(b, panel, row, name, title, min, max, true);
    auto& c = owner.Add<ChangeValueGrass>();
    b.Ref(c, "slider", c.slider, s.slider);
    b.Ref(c, "ValueSlider", c.ValueSlider, s.value);
    c.saveKey = key;
    c.defaultValue = defaultValue;
}

// A row of choice buttons; the chosen one is the one that cannot be pressed.
std::vector<Button*> ChoiceButtons(Object& row, std::initializer_list<const char*> captions, const char* prefix) {
    std::vector<Button*> out;
    // The first button starts at 540 and each next one 236 further, its width of 220 plus a gap of
    // 16. Four buttons end at 540 + 3 * 236 + 220 = 1468, still inside the row's 1500; a fifth
    // would not fit.
    float x = kLabelWidth + 20;
    int i = 0;
    for (const char* caption : captions) {
        // The object's name is the prefix and the index, such as ShadowQuality0, so changing the
        // order of the captions changes which button a name means.
        Button& button = UiBuilder::CreateButton(row, std::string(prefix) + std::to_string(i++), caption, kChoice);
        Put(button, {0, 0.5f}, {x, 0}, {220, 76}, {0, 0.5f});
        if (Text* text = button.Caption()) text->fontSize = kChoiceFontSize;  // "Выключен" with room to spare
        x += 236;
        out.push_back(&button);
    }
    return out;
}

void BuildShadowRow(SceneBuilder& b, Object& panel, SceneNode& owner, int row) {
    Object& r = Row(panel, row, "ShadowRow", "Тени");
    Toggle& toggle = UiBuilder::CreateToggle(r, "ShadowToggle", false);
    // Stands at 410 to 480, over the right end of the title's label and before the first button at
    // 540. A longer title would run under it.
    Put(toggle, {0, 0.5f}, {kLabelWidth - 110, 0}, {70, 70}, {0, 0.5f});
    b.KeyName(toggle.GetObject());
    auto& shadows = owner.Add<ShadowSettings>();
    b.Ref(shadows, "shadowToggle", shadows.shadowToggle, &toggle);
    std::vector<Button*> buttons = ChoiceButtons(r, {"Низкие", "Средние", "Высокие", "Ультра"}, "ShadowQuality");
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* button = buttons[i];
        // The list keeps the order of the captions, so a button's place in it equals the quality
        // number its click sends.
        shadows.buttons.emplace_back(&button->GetObject());
        // The index is captured by value, as the loop variable is gone by the time of a click:
        // "Низкие" sends 0 and "Ультра" sends 3. The handle gives null once the component is
        // destroyed, and the click then does nothing.
        button->onClick.AddListener(shadows, [h = Handle<ShadowSettings>(&shadows), q = int(i)] {
            if (ShadowSettings* s = h.Get()) s->SetShadowQuality(q);
        });
    }
}

// Takes up two rows, `row` and `row + 1`, so a row added after it must start at `row + 2`.
void BuildLightRows(SceneBuilder& b, Object& panel, SceneNode& owner, int row) {
    Object& r = Row(panel, row, "LightRow", "Освещение");
    auto& light = owner.Add<LightSettings>();
    light.key = "Light_Settings";
    // LightSettings gets the buttons themselves in caption order; unlike the shadow row, no click
    // listener is added here.
    for (Button* button : ChoiceButtons(r, {"Обычный", "Крутой", "Выключен"}, "LightMode"))
        light.buttons.emplace_back(button);
    Object& d = Row(panel, row + 1, "DynamicLightRow", "Динамический свет");
    Toggle& toggle = UiBuilder::CreateToggle(d, "DynamicLightToggle", false);
    Put(toggle, {0, 0.5f}, {kLabelWidth + 20, 0}, {70, 70}, {0, 0.5f});
    b.KeyName(toggle.GetObject());
    auto& dynamic = owner.Add<DynamicLight>();
    b.Ref(dynamic, "myToggle", dynamic.myToggle, &toggle);
}

// "Удалить сохранение?" over the screen: "ДА" erases, "НЕТ" goes back.
void BuildEraseConfirm(SceneBuilder& b, Object& panel, Button& erase, DeleteAll& deleteAll) {
    // The veil is a child of the panel, so it goes out of sight with the panel.
    Image& veil = UiBuilder::CreateImage(panel, "DeleteConfirm", Color{0, 0, 0, 0.6f});
    b.KeyName(veil.GetObject());
    Image& box = UiBuilder::CreateImage(veil.GetObject(), "DeleteConfirmBox", kPanel, UiStyle::RoundedPanel());
    box.type = Image::Type::Sliced;
    Put(box, {0.5f, 0.5f}, {0, 0}, {900, 360});
    Put(Label(box.GetObject(), "Question", "Удалить сохранение?", TextAlignment::MiddleCenter), {0.5f, 1}, {0, -90},
        {800, 90});
    Button& yes = UiBuilder::CreateButton(box.GetObject(), "DeleteYesButton", "ДА", kDanger);
    Put(yes, {0.5f, 0}, {-170, 90}, {280, 100});
    Button& no = UiBuilder::CreateButton(box.GetObject(), "DeleteNoButton", "НЕТ", kChoice);
    Put(no, {0.5f, 0}, {170, 90}, {280, 100});
    no.role = "close";
    Handle<Object> confirm = &veil.GetObject();
    // Only calls Delete(); this listener does not hide the question.
    yes.onClick.AddListener(deleteAll, [h = Handle<DeleteAll>(&deleteAll)] {
        if (DeleteAll* d = h.Get()) d->Delete();
    });
    // Hiding and showing need no component, so these listeners have no owner and check the handle
    // to the veil themselves.
    no.onClick.AddPersistentListener([confirm] {
        if (Object* o = confirm.Get()) o->SetActive(false);
    });
    erase.onClick.AddPersistentListener([confirm] {
        if (Object* o = confirm.Get()) o->SetActive(true);
    });
    // Hidden until the erase button is pressed, so that one press can't delete the save.
    veil.GetObject().SetActive(false);
}

// These components sit on a root of their own, away from the settings panel, so they don't depend
// on the screen being opened. Terrain and camera are read from `v` here and must have been built
// before.
void BuildAppliers(SceneBuilder& b, Village& v) {
    SceneNode apply = b.Root("AppliedSettings").KeyName();
    auto& grass = apply.Add<GrassSettings>();
    b.Ref(grass, "terrain", grass.terrain, v.terrain.Get());
    apply.Add<LoadShadowValues>();
    auto& farClip = apply.Add<SetCameraFarClipPlane>();
    // With no camera in the rig the list stays empty.
    if (Object* camera = v.rig.camera.Get()) farClip.cameras.emplace_back(camera->GetComponent<Camera>());
}

// The counter component lives on the label's own object and is given that label to write to; the
// text is blank until then.
void BuildFps(SceneBuilder& b, Village& v) {
    Text& label = UiBuilder::CreateText(v.ui.canvas->GetObject(), "FpsLabel", "", 30, TextAlignment::LowerLeft,
                                        Color::White());
    UiStyle::OutlineOverWorld(label);
    Put(label, kFpsPlace.anchor, kFpsPlace.position, kFpsPlace.size, kFpsPlace.pivot).insideSafeArea = true;
    b.KeyName(label.GetObject());
    auto& fps = label.GetObject().AddComponent<FPS>();
    b.Ref(fps, "fpsText", fps.fpsText, &label);
}

}  // namespace

// Needs the HUD canvas in `v.ui.canvas`, which is used unchecked for the frame counter and the
// gear button. The widgets go under a panel on a separate canvas, while the components they drive
// go on the "Settings" root. Rows 0 to 3 are sliders, 4 is shadows, 5 and 6 are light.
void BuildSettingsScreen(SceneBuilder& b, Village& v) {
    BuildAppliers(b, v);
    BuildFps(b, v);

    Canvas& canvas = UiBuilder::CreateCanvas(b.GetWorld(), "SettingsUi", kSettingsCanvasOrder);
    Object& root = canvas.GetObject();
    Image& panelImage = UiBuilder::CreateImage(root, "SettingsPanel", kPanel);
    Object& panel = panelImage.GetObject();
    b.KeyName(panel);
    // The open screen hides the walking controls, as the backpack does.
    panel.AddComponent<CanvasCover>().covered = v.ui.canvas;
    Text& title = Label(panel, "SettingsTitle", "Настройки", TextAlignment::MiddleCenter);
    title.fontSize = 60;
    title.bold = true;
    Put(title, {0.5f, 1}, {0, -70}, {800, 90});

    // Kept outside the panel, so that hiding the panel doesn't switch these components off.
    SceneNode screen = b.Root("Settings").KeyName();
    // Not limited to whole numbers, unlike the rows below, and the lower end of 0.5 keeps the
    // slider from reaching zero.
    SliderRow look = BuildSliderRow(b, panel, 0, "SensitivitySlider", "Чувствительность", 0.5f, 10, false);
    auto& sensitivity = screen.Add<ChangeSensitivity>();
    b.Ref(sensitivity, "slider", sensitivity.slider, look.slider);
    b.Ref(sensitivity, "ValueSlider", sensitivity.ValueSlider, look.value);
    BuildGrassSlider(b, panel, screen, 1, "GrassDensitySlider", "Густота травы", StoredSettings::kDetailDensityKey, 0,
                     20, 6);
    BuildGrassSlider(b, panel, screen, 2, "GrassDistanceSlider", "Дальность травы", StoredSettings::kDetailDistanceKey,
                     0, 150, StoredSettings::kDefaultGrassDistance);
    // The range starts at 100, not 0 as for grass, because a far clip plane at zero would leave
    // nothing to draw.
    BuildGrassSlider(b, panel, screen, 3, "ViewDistanceSlider", "Дальность обзора", StoredSettings::kFarClipPlaneKey,
                     100, 1000, StoredSettings::kDefaultFarClipPlane);
    BuildShadowRow(b, panel, screen, 4);
    BuildLightRows(b, panel, screen, 5);

    Button& menu = UiBuilder::CreateButton(panel, "MenuButton", "В меню", kChoice);
    Put(menu, {0.5f, 0}, {-300, 90}, {420, 100});
    auto& loader = screen.Add<SceneLoader>();
    menu.onClick.AddListener(loader, [h = Handle<SceneLoader>(&loader)] {
        if (SceneLoader* l = h.Get()) l->OnClickLoad(kMenuSceneIndex);
    });
    Button& erase = UiBuilder::CreateButton(panel, "DeleteSaveButton", "Удалить сохранение", kDanger);
    Put(erase, {0.5f, 0}, {300, 90}, {520, 100});
    auto& deleteAll = screen.Add<DeleteAll>();

    Button& close = UiBuilder::CreateButton(panel, "CloseSettingsButton", "✕");
    Put(close, {1, 1}, {-80, -70}, {110, 110});
    close.role = "close";
    // Called after the panel's other controls are made, so the veil becomes its last child. It
    // also needs `erase` and `deleteAll` to exist.
    BuildEraseConfirm(b, panel, erase, deleteAll);

    // Belongs to the HUD canvas and not to the panel, which is hidden at the start and could not
    // be opened from within.
    Button& open = UiBuilder::CreateButton(v.ui.canvas->GetObject(), "SettingsButton", "", Color::White(),
                                           Icons::Get(Icon::Settings));
    Put(open, kSettingsButtonPlace.anchor, kSettingsButtonPlace.position, kSettingsButtonPlace.size).insideSafeArea =
        true;
    open.role = "settings";
    Handle<Object> panelHandle = &panel;
    // Opening and closing share this one path, so the panel's state and the inventory's rotate
    // lock change together. The inventory is looked up at each click; without one the panel still
    // opens and closes. If the panel is gone, the lock is left alone.
    auto lock = [panelHandle](bool opened) {
        Object* p = panelHandle.Get();
        if (!p) return;
        p->SetActive(opened);
        if (Inventory* inventory = p->GetWorld().FindFirst<Inventory>()) inventory->SwithRotateLock(opened);
    };
    open.onClick.AddPersistentListener([lock] { lock(true); });
    close.onClick.AddPersistentListener([lock] { lock(false); });
    // Hidden only after everything in it is built and wired; the gear button shows it.
    panel.SetActive(false);
}

}  // namespace kh::village
