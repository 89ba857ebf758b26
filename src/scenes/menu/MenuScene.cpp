/*
 * Builds the start screen out of a camera, a menu object and a canvas. Widgets go onto the canvas
 * back to front: sky, field and title from BuildBackdrop, then the controls. SceneLoader is the
 * hub: both buttons call it when pressed, and it is given the bar and text that show loading
 * progress, so it has to exist before the buttons are wired.
 */
#include "scenes/menu/MenuScene.h"

#include <cstdint>
#include <vector>

#include "ads/InitTracker.h"
#include "ads/InterstitialAdController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiStyle.h"
#include "player/SceneLoader.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneBuilder.h"

namespace kh {
namespace {

constexpr const char* kSiteAddress = "https://example.org";
constexpr Color kSkyTop{0.33f, 0.55f, 0.82f, 1};
constexpr Color kSkyLow{0.96f, 0.80f, 0.55f, 1};
constexpr Color kFieldColor{0.30f, 0.48f, 0.22f, 1};
constexpr Color kPlayColor{0.85f, 0.55f, 0.15f, 0.95f};
constexpr Color kBarBack{0, 0, 0, 0.45f};

// Evening sky from blue to warm at the horizon, drawn at whatever size the screen has.
std::shared_ptr<const Sprite> SkyPicture() {
    // The painter returns four bytes a pixel, row after row. With w = 64, pixel x = 2 of row y = 1
    // starts at byte (64 + 2) * 4 = 264.
    return Sprite::Painted("MenuSky", 64, 64, [](int w, int h) {
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y) {
            // Dividing by h - 1 makes the last row reach kSkyLow exactly: at h = 64, row 0 gives 0
            // and row 63 gives 1. A one-row picture divides by 1 instead of 0.
            const Color c = Color::Lerp(kSkyTop, kSkyLow, float(y) / float(h > 1 ? h - 1 : 1));
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = uint8_t(c.r * 255);
                p[1] = uint8_t(c.g * 255);
                p[2] = uint8_t(c.b * 255);
                p[3] = 255;
            }
        }
        return px;
    });
}

// The component's object must already have a RectTransform, as it is dereferenced unchecked.
// Marking it insideSafeArea keeps the widget clear of notches and rounded corners.
RectTransform& PlaceOf(Component& c, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = *c.GetObject().GetComponent<RectTransform>();
    rect.Place(anchor, position, size);
    rect.insideSafeArea = true;
    return rect;
}

void BuildBackdrop(Object& canvas) {
    UiBuilder::CreateImage(canvas, "Background", Color::White(), SkyPicture()).raycastTarget = false;
    Image& field = UiBuilder::CreateImage(canvas, "Field", kFieldColor);
    // Anchor and pivot both sit at the bottom centre, so the strip rises 300 units from the lower
    // edge and reaches 2000 to either side, enough for wide screens. It is placed directly, not
    // through PlaceOf, so that it is not held to the safe area.
    field.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 0}, {4000, 300}, {0.5f, 0});
    field.raycastTarget = false;
    Text& title = UiBuilder::CreateText(canvas, "Title", "Хутор", 220, TextAlignment::MiddleCenter, Color::White());
    title.bold = true;
    UiStyle::OutlineOverWorld(title);
    PlaceOf(title, {0.5f, 1}, {0, -260}, {1200, 280});
}

}  // namespace

void BuildMenu(SceneBuilder& b) {
    SceneNode camera = b.Root("MenuCamera").Tag("MainCamera");
    auto& cam = camera.Add<Camera>();
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = kSkyTop;

    SceneNode menu = b.Root("Menu").KeyName();
    menu.Add<InterstitialAdController>();
    menu.Add<InitTracker>();
    auto& loader = menu.Add<SceneLoader>();

    Canvas& canvas = UiBuilder::CreateCanvas(b.GetWorld(), "MenuUi");
    Object& root = canvas.GetObject();
    BuildBackdrop(root);

    Button& play = UiBuilder::CreateButton(root, "PlayButton", "ИГРАТЬ", kPlayColor);
    PlaceOf(play, {0.5f, 0.5f}, {0, -40}, {560, 150});
    if (Object* caption = play.GetObject().Find("Text")) caption->GetComponent<Text>()->fontSize = 72;
    b.KeyName(play.GetObject());
    // The callback holds a Handle, not a reference, and does nothing if the loader is gone by the
    // time of the press.
    play.onClick.AddListener(loader, [h = Handle<SceneLoader>(&loader)] {
        if (SceneLoader* l = h.Get()) l->OnClickLoad(kVillageSceneIndex);
    });

    Image& barBack = UiBuilder::CreateImage(root, "LoadingBarBack", kBarBack, UiStyle::RoundedPanel());
    barBack.type = Image::Type::Sliced;
    barBack.raycastTarget = false;
    PlaceOf(barBack, {0.5f, 0.5f}, {0, -200}, {760, 36});
    Image& bar = UiBuilder::CreateImage(barBack.GetObject(), "LoadingBar", UiStyle::kAccent);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    // The fill is a share of the bar's width, so 0 starts it empty and 0.5 would cover half.
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    b.KeyName(bar.GetObject());
    b.Ref(loader, "loadingImg", loader.loadingImg, &bar);
    Text& progress = UiBuilder::CreateText(root, "ProgressText", "", 44, TextAlignment::MiddleCenter, Color::White());
    UiStyle::OutlineOverWorld(progress);
    PlaceOf(progress, {0.5f, 0.5f}, {0, -260}, {400, 60});
    b.KeyName(progress.GetObject());
    b.Ref(loader, "progressText", loader.progressText, &progress);

    Button& site = UiBuilder::CreateButton(root, "SiteButton", "САЙТ");
    // Offsets count from the bottom right corner, so a negative x moves the button into the
    // screen.
    PlaceOf(site, {1, 0}, {-170, 90}, {280, 100});
    b.KeyName(site.GetObject());
    site.onClick.AddListener(loader, [h = Handle<SceneLoader>(&loader)] {
        if (SceneLoader* l = h.Get()) l->ClickUrl(kSiteAddress);
    });
}

}  // namespace kh
