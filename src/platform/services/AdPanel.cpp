/*
 * Builds the advert's canvas and afterwards edits or removes it through handles. The two callbacks
 * move into the button listeners, so a press reaches the owner only through them. Setters do
 * nothing and getters report empty or false while the handles are empty, so they may be called
 * before Build() or after Destroy().
 */
#include "platform/services/AdPanel.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace kh {

// Replaces the stored handles without destroying what they pointed to, so a panel that is still up
// must go through Destroy() first.
void AdPanel::Build(World& world, std::function<void()> onClose, std::function<void()> onClick) {
    Canvas& canvas = UiBuilder::CreateCanvas(world, kCanvasName, kSortingOrder);
    Object& root = canvas.GetObject();
    canvas_ = &root;
    // The backdrop catches every press so that nothing of the game underneath reacts.
    UiBuilder::CreateImage(root, "AdvertBackdrop", Color(0.06f, 0.07f, 0.09f, 0.97f));

    Text& title = UiBuilder::CreateText(root, "AdvertTitle", "Реклама", 48, TextAlignment::UpperLeft, Color::White());
    title.GetObject().GetComponent<RectTransform>()->Place({0, 1}, {48, -36}, {600, 80}, {0, 1});

    Button& content = UiBuilder::CreateButton(root, kContentName, "Свежее молоко с соседней фермы\nНажмите, чтобы узнать больше",
                                              Color(0.96f, 0.86f, 0.45f));
    content.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, {1100, 560});
    content.Caption()->fontSize = 52;
    content.onClick.AddListener(std::move(onClick));

    Text& countdown = UiBuilder::CreateText(root, kCountdownName, "", 40, TextAlignment::MiddleCenter, Color::White());
    countdown.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 60}, {1200, 80}, {0.5f, 0});
    countdown_ = &countdown;

    Button& close = UiBuilder::CreateButton(root, kCloseName, "Закрыть", Color(0.85f, 0.85f, 0.85f));
    close.GetObject().GetComponent<RectTransform>()->Place({1, 1}, {-36, -36}, {240, 90}, {1, 1});
    close.role = "close";
    close.onClick.AddListener(std::move(onClose));
    close_ = &close;
}

void AdPanel::Destroy() {
    if (Object* o = canvas_.Get()) o->GetWorld().Destroy(o);
    // The object lasts until the end of the frame, but the handles are dropped now, so IsBuilt()
    // turns false at once and a second Destroy() finds nothing to do.
    canvas_.Reset();
    countdown_.Reset();
    close_.Reset();
}

void AdPanel::SetCountdown(const std::string& text) {
    if (Text* t = countdown_.Get()) t->text = text;
}

void AdPanel::SetCloseVisible(bool visible) {
    if (Button* b = close_.Get()) b->GetObject().SetActive(visible);
}

// Empty without a panel, but also for an interstitial whose countdown has run out; IsBuilt() tells
// the two apart.
std::string AdPanel::Countdown() const { return countdown_ ? countdown_->text : std::string(); }

bool AdPanel::CloseVisible() const { return close_ && close_->GetObject().ActiveSelf(); }

}  // namespace kh
