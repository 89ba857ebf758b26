// The interface while seated: steering on the lower left, gas, reverse and brake on the
// lower right, the speed at the top centre, the camera and exit buttons at the top left.
// The evacuation button sits by the money, outside the on-foot controls, so it shows
// both on foot and seated.
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarsData.h"
#include "scenes/village/CarsUi.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

// Builds the seated driver's HUD on a canvas of its own, and the evacuation button with its panel
// under v.ui.canvas. BuildCarPanel makes a placed, rounded panel, and BuildCarButton puts a Button
// and a caption on one; the pedals, the top buttons and the evacuation rows go through that pair.
// BuildDrivingUi is the entry: it stores what it makes in v.driving, then calls BuildEvacuation.
// v.ui.canvas must exist before that call.
SceneNode BuildCarPanel(const SceneNode& parent, std::string name, const UiPlace& place) {
    SceneNode panel = parent.Child(std::move(name)).KeyName();
    auto& rect = panel.Add<RectTransform>();
    rect.Place(place.anchor, place.position, place.size, place.pivot);
    rect.insideSafeArea = true;
    auto& image = panel.Add<Image>();
    image.sprite = UiStyle::RoundedPanel();
    image.type = Image::Type::Sliced;
    image.color = kPanelColor;
    return panel;
}

Button& BuildCarButton(const SceneNode& parent, std::string name, const UiPlace& place, const char* caption,
                       Color color, float fontSize, Color textColor) {
    SceneNode node = BuildCarPanel(parent, std::move(name), place);
    // BuildCarPanel has already added the Image in the panel colour, so the button recolours that
    // one instead of adding a second.
    node->GetComponent<Image>()->color = color;
    auto& button = node.Add<Button>();
    SceneNode label = node.Child("Caption");
    label.Add<RectTransform>().Stretch(8, 4, 8, 4);
    auto& text = label.Add<Text>();
    text.text = caption;
    text.fontSize = fontSize;
    text.bold = true;
    text.wrap = false;
    text.color = textColor;
    return button;
}

namespace {

Button& Pedal(const SceneNode& hud, std::string name, const UiPlace& place, const char* caption, Color color,
              const char* role) {
    Button& pedal = BuildCarButton(hud, std::move(name), place, caption, color, kPedalFontSize);
    pedal.role = role;
    return pedal;
}

void BuildEvacuation(SceneBuilder& b, Village& v) {
    SceneNode onFoot = b.Node(v.ui.canvas->GetObject());
    Button& open = BuildCarButton(onFoot, "EvacuationButton", kEvacuationButtonPlace, "Эвакуация", kPanelColor,
                               kPanelFontSize - 4);
    SceneNode panel = BuildCarPanel(onFoot, "EvacuationPanel", kEvacuationPanelPlace);
    struct Row {
        const char* name;
        const char* caption;
        Handle<Button>* slot;
    };
    // The slot says where in v.driving a row's button is stored. A null slot marks the closing
    // row, which is not stored and gets its listener here.
    const Row rows[] = {
        {"EvacuatePickup", "Эвакуировать пикап (250 ₽)", &v.driving.evacuatePickup},
        {"EvacuateSedan", "Эвакуировать седан (250 ₽)", &v.driving.evacuateSedan},
        {"EvacuateTruck", "Эвакуировать грузовик (250 ₽)", &v.driving.evacuateTruck},
        {"EvacuationClose", "Закрыть", nullptr},
    };
    // Four rows, 140 apart, land at 210, 70, -70 and -210, even about the panel's centre. A fifth
    // row would need a higher start to keep that balance.
    float y = 210;
    for (const Row& r : rows) {
        Button& row = BuildCarButton(panel, r.name, {{0.5f, 0.5f}, {0, y}, {820, 110}}, r.caption, kButtonColor,
                                  kPanelFontSize, Color::Black());
        // The evacuation rows are just stored and get no click listener here; the closing row
        // hides the panel. The listener holds a Handle and tests it, so a click after the panel is
        // gone does nothing.
        if (r.slot) *r.slot = &row;
        else row.onClick.AddPersistentListener([p = Handle<Object>(&panel.Obj())] {
            if (p) p->SetActive(false);
        });
        y -= 140;
    }
    open.onClick.AddPersistentListener([p = Handle<Object>(&panel.Obj())] {
        // Flips the panel's own active flag, so the same button opens and closes it.
        if (p) p->SetActive(!p->ActiveSelf());
    });
    // The button goes to the end first and the panel after it, so the panel finishes as the last
    // child of the canvas with the button just before it.
    open.GetObject().SetAsLastSibling();
    panel.Obj().SetAsLastSibling();
    panel.Inactive();
    v.driving.evacuationPanel = &panel.Obj();
}

}  // namespace

void BuildDrivingUi(SceneBuilder& b, Village& v) {
    SceneNode hud = b.Root("DrivingHUD").KeyName();
    hud.Add<Canvas>();
    DrivingUi& d = v.driving;
    d.left = &Pedal(hud, "LeftPedal", kLeftPedalPlace, "◀", kPedalColor, "left");
    d.right = &Pedal(hud, "RightPedal", kRightPedalPlace, "▶", kPedalColor, "right");
    d.forward = &Pedal(hud, "GasPedal", kGasPedalPlace, "ГАЗ", kGasColor, "forward");
    d.reverse = &Pedal(hud, "ReversePedal", kReversePedalPlace, "НАЗАД", kPedalColor, "reverse");
    d.brake = &Pedal(hud, "BrakePedal", kBrakePedalPlace, "ТОРМОЗ", kBrakeColor, "brake");
    d.camera = &BuildCarButton(hud, "CameraButton", kCameraButtonPlace, "КАМЕРА", kPedalColor, kPanelFontSize);
    d.camera->role = "camera";
    d.exit = &BuildCarButton(hud, "ExitButton", kExitButtonPlace, "ВЫЙТИ", kPedalColor, kPanelFontSize);
    d.exit->role = "action";
    // The exit button has its own active flag, so showing the HUD does not reveal it; it has to be
    // activated separately.
    d.exit->GetObject().SetActive(false);

    SceneNode speed = BuildCarPanel(hud, "SpeedLabel", kSpeedPlace);
    // The speed panel is for reading, so its image is taken out of raycasts and does not catch
    // touches.
    speed->GetComponent<Image>()->raycastTarget = false;
    SceneNode speedText = speed.Child("SpeedText").KeyName();
    speedText.Add<RectTransform>().Stretch(8, 4, 8, 4);
    auto& label = speedText.Add<Text>();
    label.text = "0 км/ч";
    label.fontSize = kSpeedFontSize;
    label.bold = true;
    label.wrap = false;
    label.color = Color::White();
    d.speedLabel = &label;
    d.hud = &hud.Obj();
    // Hiding the HUD leaves the evacuation button alone, because that hangs under the other
    // canvas.
    hud.Inactive();

    BuildEvacuation(b, v);
}

}  // namespace kh::village
