// The map: the button on the HUD, the panel with its zoom and close buttons, the camera
// looking down on the village and the icons only it sees.
#include <initializer_list>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasCover.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiStyle.h"
#include "player/MapController.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Under the settings button, below the needs bars.
constexpr UiPlace kMapButtonPlace{{0, 1}, {235, -320}, {130, 130}};
// Used twice: as the width of the strip and as the inset of the move area, so drags on the map and
// presses on the buttons keep to separate parts of the panel.
constexpr float kButtonStripWidth = 260;
constexpr int kMapCanvasOrder = 16;
constexpr float kIconHeight = kMapIconHeight;
constexpr Color kStripColor{0.08f, 0.1f, 0.12f, 0.9f};

struct MapIcon {
    const char* name;
    Vec2 at;
    Color color;
};

constexpr Color kShop{0.95f, 0.75f, 0.15f, 1}, kJob{0.2f, 0.55f, 0.95f, 1}, kService{0.85f, 0.25f, 0.25f, 1},
    kRace{1, 1, 1, 1};
// These positions are written out by hand, so moving a place means moving its icon here too.
// Woodcutter repeats kIvanDoor (186, 175) and PostOffice repeats kPostTrigger (276, 243).
constexpr MapIcon kIcons[] = {
    {"Grocery", {240, 260}, kShop},       {"Hardware", {266, 260}, kShop},       {"MaterialStand", {288, 219}, kShop},
    {"Woodcutter", {186, 175}, kJob},     {"Sawmill", {118, 160}, kJob},         {"PostOffice", {276, 243}, kService},
    {"Administration", {242, 243}, kService}, {"Dump", {436, 432}, kService}, {"RaceStart", {450, 235}, kRace},
};

// Each icon is a thin disc of radius 6 in world units, so it grows and shrinks on screen with the
// map's zoom.
void Icon(SceneBuilder& b, const SceneNode& parent, const MapIcon& icon) {
    SceneNode n = parent.Child(std::string("MapIcon_") + icon.name);
    n.Obj().SetLayer(kMapIconsLayer);
    // The second number of a map position is world z; height comes from kIconHeight, which has to
    // stay below the map camera at 300.
    n.Obj().SetPosition({icon.at.x, kIconHeight, icon.at.y});
    n.Add<MeshRenderer>(Primitives::Cylinder(6, 0.5f, 20), SceneArt::Paint(std::string("Map_") + icon.name, icon.color))
        .castShadows = false;
    (void)b;
}

// An arrow over the player, pointing where the player faces.
void PlayerArrow(Village& v) {
    // The arrow becomes a child of the body, so it follows and turns with the player without any
    // update code. With no body it is left out and the rest of the map still works.
    Object* body = v.rig.body.Get();
    if (!body) return;
    Object& arrow = body->GetWorld().CreateObject("MapPlayerArrow", body);
    arrow.SetLayer(kMapIconsLayer);
    arrow.SetLocalPosition({0, kIconHeight, 0});
    // A quarter turn about x lays the cone flat, so that its point shows a direction when seen
    // from above.
    arrow.SetLocalRotation(Quat::Euler(90, 0, 0));
    arrow.AddComponent<MeshRenderer>(Primitives::Cone(6, 14, 3), SceneArt::Paint("Map_Player", Color{0.1f, 0.9f, 0.3f, 1}))
        .castShadows = false;
}

// y is measured from the top of the strip, so it is negative. The zoom buttons at -400 and -580
// are 180 apart and 150 high, which leaves a gap of 30.
Button& StripButton(Object& strip, const char* name, const char* caption, float y) {
    Button& button = UiBuilder::CreateButton(strip, name, caption);
    auto& rect = *button.GetObject().GetComponent<RectTransform>();
    rect.Place({0.5f, 1}, {0, y}, {170, 150});
    if (Object* label = button.GetObject().Find("Text")) label->GetComponent<Text>()->fontSize = 80;
    return button;
}

}  // namespace

// Needs v.rig and v.ui filled in beforehand. The icons and the camera come first, then the panel,
// then the MapController that refers to them, and everything is hidden at the end.
void BuildMapView(SceneBuilder& b, Village& v) {
    SceneNode icons = b.Root("MapIcons").KeyName();
    for (const MapIcon& icon : kIcons) Icon(b, icons, icon);
    PlayerArrow(v);
    Camera* playerCamera = v.rig.camera ? v.rig.camera->GetComponent<Camera>() : nullptr;
    // Clears just the icon layer's bit and keeps the rest of the mask, so the discs and the arrow
    // don't hang in the sky during normal play.
    if (playerCamera) playerCamera->cullingMask &= ~(1u << kMapIconsLayer);

    // From a height of 300, looking straight down, the far plane of 400 reaches 100 below zero
    // level.
    SceneNode eye = b.Root("MapCamera").KeyName().At({MapController::kCentre, 300, MapController::kCentre});
    eye.Obj().SetRotation(Quat::Euler(90, 0, 0));
    auto& camera = eye.Add<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 250;
    camera.depth = 10;
    camera.farClipPlane = 400;
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color{0.25f, 0.4f, 0.2f, 1};

    Canvas& canvas = UiBuilder::CreateCanvas(b.GetWorld(), "MapUi", kMapCanvasOrder);
    RectTransform& panelRect = UiBuilder::CreateElement(canvas.GetObject(), "MapPanel");
    Object& panel = panelRect.GetObject();
    b.KeyName(panel);
    panel.AddComponent<CanvasCover>().covered = v.ui.canvas;
    RectTransform& area = UiBuilder::CreateElement(panel, "MoveArea");
    area.Stretch(0, 0, kButtonStripWidth, 0);
    Image& strip = UiBuilder::CreateImage(panel, "MapButtons", kStripColor);
    auto& stripRect = *strip.GetObject().GetComponent<RectTransform>();
    // Both anchors sit on the right edge and span its full height, so a sizeDelta of 0 in y means
    // exactly as tall as the panel. The pivot at x = 1 makes the width extend inwards.
    stripRect.anchorMin = {1, 0};
    stripRect.anchorMax = {1, 1};
    stripRect.pivot = {1, 0.5f};
    stripRect.sizeDelta = {kButtonStripWidth, 0};
    stripRect.anchoredPosition = {0, 0};
    Button& close = StripButton(strip.GetObject(), "CloseMapButton", "✕", -130);
    Button& zoomIn = StripButton(strip.GetObject(), "ZoomInButton", "+", -400);
    Button& zoomOut = StripButton(strip.GetObject(), "ZoomOutButton", "−", -580);
    close.role = "close";
    for (Button* button : {&zoomIn, &zoomOut, &close}) b.KeyName(button->GetObject());

    SceneNode mapNode = b.Root("Map").KeyName();
    auto& map = mapNode.Add<MapController>();
    b.Ref(map, "mapCamera", map.mapCamera, &camera);
    b.Ref(map, "sizePlus", map.sizePlus, &zoomIn);
    b.Ref(map, "sizeMinus", map.sizeMinus, &zoomOut);
    b.Ref(map, "moveArea", map.moveArea, &area);
    // The largest size equals the camera's starting orthographicSize, and the range is two whole
    // steps of 75: 250, 175, 100.
    map.maxSize = 250;
    map.sizeChangeAmount = 75;
    map.minSize = 100;
    map.sensitivity = 5;
    map.moveDuration = 0.3f;

    Button& open = UiBuilder::CreateButton(v.ui.canvas->GetObject(), "MapButton", "", Color::White(), Icons::Get(Icon::Map));
    open.GetObject().GetComponent<RectTransform>()->Place(kMapButtonPlace.anchor, kMapButtonPlace.position,
                                                          kMapButtonPlace.size);
    open.GetObject().GetComponent<RectTransform>()->insideSafeArea = true;
    open.role = "map";
    b.KeyName(open.GetObject());

    // While the map covers the screen the player's camera draws nothing anyone sees.
    Handle<Object> panelHandle = &panel, eyeHandle = &eye.Obj();
    Handle<Camera> player = playerCamera;
    Handle<MapController> mapHandle = &map;
    // Opening and closing share one function so that panel, map camera, player camera and rotate
    // lock change together. It outlives this call, so it holds handles and checks each one before
    // use.
    auto show = [panelHandle, eyeHandle, player, mapHandle](bool opened) {
        if (Object* p = panelHandle.Get()) p->SetActive(opened);
        if (Object* e = eyeHandle.Get()) e->SetActive(opened);
        if (Camera* c = player.Get()) c->SetEnabled(!opened);
        if (MapController* m = mapHandle.Get()) m->SwithRotateLock(opened);
    };
    open.onClick.AddListener(map, [show] { show(true); });
    close.onClick.AddListener(map, [show] { show(false); });
    // Hidden only after all the wiring. Just the panel and the map camera need setting, since the
    // player's side already starts in its normal state.
    panel.SetActive(false);
    eye.Obj().SetActive(false);
}

}  // namespace kh::village
