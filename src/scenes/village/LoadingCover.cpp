// The picture that covers the village's first seconds after the menu, and its label.
// It presses nothing: a player who is quick can already walk under it.
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiStyle.h"
#include "player/LoadPrewie.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Above the HUD and the panels, below the sleep fade and the advert.
constexpr int kCoverCanvasOrder = 900;
constexpr Color kCoverColor{0.12f, 0.16f, 0.12f, 1};

}  // namespace

void BuildLoadingCover(SceneBuilder& b, Village& v) {
    Canvas& canvas = UiBuilder::CreateCanvas(b.GetWorld(), "LoadingUi", kCoverCanvasOrder);
    Object& root = canvas.GetObject();
    v.loadingUi = &root;
    Image& cover = UiBuilder::CreateImage(root, "LoadingCover", kCoverColor);
    cover.raycastTarget = false;
    b.KeyName(cover.GetObject());
    // A sibling of the cover, so that it stays when the cover goes.
    Text& label = UiBuilder::CreateText(root, "LoadingText", "", 64, TextAlignment::MiddleCenter, Color::White());
    label.bold = true;
    UiStyle::OutlineOverWorld(label);
    auto& rect = *label.GetObject().GetComponent<RectTransform>();
    rect.Place({0.5f, 0}, {0, 200}, {900, 100});
    rect.insideSafeArea = true;
    b.KeyName(label.GetObject());

    auto& preview = root.AddComponent<LoadPrewie>();
    preview.duration = 3;
    b.Ref(preview, "image", preview.image, &cover.GetObject());
    b.Ref(preview, "text_msg", preview.text_msg, &label);
}

}  // namespace kh::village
