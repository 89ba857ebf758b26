/*
 * Turns advert requests into delayed answers: Queue() stamps a closure with a due frame,
 * BeginFrame() runs those that have come due, and Tick() then advances the countdown. One advert
 * at most is held in showing_; DeliverShow() sets it, Dismiss() and Forget() clear it. Listeners
 * run in the middle of these steps and may close or destroy the advert, so code after an Invoke()
 * must not assume that showing_ is unchanged.
 */
#include "platform/services/AdProvider.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/services/Advert.h"
#include "platform/storage/Json.h"

namespace kh {
namespace {

const char* FormatName(AdFormat f) { return f == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

AdProvider::AdProvider() : settings_(AdSettings::Load()) {}

AdProvider::AdProvider(AdSettings settings) : settings_(settings) {}

AdProvider* AdProvider::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<AdProvider>() : nullptr;
}

// Raises the delay to at least one frame, so an answer cannot fall due in the frame of its
// request: at frame 100, a delay of 3 gives 103 and a delay of 0 gives 101.
void AdProvider::Queue(int frames, Delivery deliver, bool isLoad) {
    World* w = World::Current();
    uint64_t now = w ? w->FrameCount() : 0;
    pending_.push_back({now + uint64_t(frames < 1 ? 1 : frames), std::move(deliver), isLoad, std::nullopt});
}

void AdProvider::RequestLoad(AdFormat format, const std::string& adUnitId, LoadAnswer answer) {
    AdProvider* p = Current();
    if (!p) {
        Log::Error("No advert provider in this world; the advert load is dropped.");
        return;
    }
    p->Queue(
        p->settings_.loadFrames,
        [p, format, empty = adUnitId.empty(), answer = std::move(answer)](World&, std::optional<bool> forcedFill) {
            // The fill setting is read on delivery, so a SetFill() made after the request still
            // counts. A forced answer overrides it, but an empty unit id fails even when the load
            // is forced to fill.
            bool fill = forcedFill.value_or(p->settings_.fill);
            if (empty) answer(false, "не указан идентификатор рекламного блока");
            else if (!fill) answer(false, std::string("нет подходящей рекламы (") + FormatName(format) + ")");
            else answer(true, {});
        },
        true);
}

void AdProvider::RequestShow(const std::shared_ptr<Advert>& advert) {
    AdProvider* p = Current();
    if (!p) {
        Log::Error("No advert provider in this world; the advert cannot be shown.");
        return;
    }
    // Held until it has played, as a network holds the advert it shows.
    p->Queue(p->settings_.showFrames, [p, advert](World& world, std::optional<bool>) { p->DeliverShow(world, advert); });
}

void AdProvider::FailShow(const std::shared_ptr<Advert>& advert, int code, const std::string& description) {
    advert->onFailedToShow.Invoke(AdFailure{code, description});
}

// The state is judged on delivery. If one advert is queued twice, the first delivery makes it
// Showing and the second fails with code 1, because the state is tested before showing_. Codes 2
// and 3 leave it Ready, so it can be shown later.
void AdProvider::DeliverShow(World& world, const std::shared_ptr<Advert>& advert) {
    if (advert->state_ == Advert::State::Destroyed) return;
    if (advert->state_ != Advert::State::Ready) return FailShow(advert, 1, "реклама уже показана");
    if (showing_) return FailShow(advert, 2, "на экране другая реклама");
    if (settings_.failShow) return FailShow(advert, 3, "показ не удался");

    // The state and countdown must be set before OpenPanel(), which writes the remaining seconds,
    // and before listeners run, since they may query the provider.
    advert->state_ = Advert::State::Showing;
    showing_ = advert;
    remaining_ = Duration(*advert);
    rewardPaid_ = false;
    shownFrame_ = world.FrameCount();
    OpenPanel(world);
    advert->onShown.Invoke();
    Json raw = {{"format", FormatName(advert->format_)}, {"network", "local"}, {"currency", "RUB"},
                {"revenue", 0}, {"precision", "estimated"}};
    // An onShown listener may already have dismissed or destroyed the advert; then no impression
    // is sent.
    if (showing_ == advert) advert->onImpression.Invoke(ImpressionData{DumpCompact(raw)});
}

float AdProvider::Duration(const Advert& advert) const {
    return advert.format_ == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
}

void AdProvider::OpenPanel(World& world) {
    panel_.Build(world, [this] { CloseAdvert(); }, [this] { ClickAdvert(); });
    // A real count is never negative, so -1 forces RefreshPanel() to fill in the new panel.
    shownSeconds_ = -1;
    RefreshPanel();
}

void AdProvider::RefreshPanel() {
    if (!showing_) return;
    // Rounded up, so 0.3 seconds left still reads 1, and 0 appears only when CloseAdvert() would
    // accept closing an interstitial.
    int seconds = int(std::ceil(remaining_));
    if (seconds == shownSeconds_ && panel_.IsBuilt()) return;
    shownSeconds_ = seconds;
    bool rewarded = showing_->format_ == AdFormat::Rewarded;
    if (seconds > 0) {
        panel_.SetCountdown((rewarded ? "Награда через " : "Закрыть можно через ") + std::to_string(seconds) + " с");
        panel_.SetCloseVisible(rewarded);
    } else {
        panel_.SetCountdown(rewarded ? "Награда получена" : "");
        panel_.SetCloseVisible(true);
    }
}

void AdProvider::Tick(World& world) {
    // BeginFrame() calls this right after the deliveries, so the frame that showed the advert is
    // skipped; its delta covers time before the advert appeared.
    if (!showing_ || world.FrameCount() == shownFrame_) return;
    remaining_ = std::max(0.0f, remaining_ - world.UnscaledDeltaTime());
    if (remaining_ <= 0 && showing_->format_ == AdFormat::Rewarded && !rewardPaid_) {
        rewardPaid_ = true;
        // A listener may empty showing_, so this copy keeps the advert alive while its event runs.
        // The cast relies on the Rewarded format belonging to RewardedAd alone.
        std::shared_ptr<Advert> a = showing_;
        static_cast<RewardedAd&>(*a).onRewarded.Invoke(AdReward{});
    }
    RefreshPanel();
}

void AdProvider::CloseAdvert() {
    if (!showing_) return;
    if (showing_->format_ == AdFormat::Interstitial && remaining_ > 0) return;
    Dismiss();
}

// Works on pending_ only: loads that BeginFrame() has already moved to due_ keep the answer they
// had.
bool AdProvider::AnswerPendingLoads(bool filled) {
    World* w = World::Current();
    bool any = false;
    for (Pending& p : pending_) {
        if (!p.isLoad) continue;
        p.forcedFill = filled;
        p.dueFrame = w ? w->FrameCount() : 0;
        any = true;
    }
    return any;
}

// Only ends the countdown; a later Tick() pays the reward and updates the panel.
bool AdProvider::RewardNow() {
    if (!showing_ || showing_->format_ != AdFormat::Rewarded || rewardPaid_) return false;
    remaining_ = 0;
    return true;
}

bool AdProvider::DismissNow() {
    if (!showing_) return false;
    Dismiss();
    return true;
}

// Needs an advert in showing_. It is cleared and marked Finished before listeners run, so one that
// calls Destroy() on it finds nothing left on screen to remove.
void AdProvider::Dismiss() {
    std::shared_ptr<Advert> a = std::move(showing_);
    showing_.reset();
    a->state_ = Advert::State::Finished;
    panel_.Destroy();
    a->onDismissed.Invoke();
}

void AdProvider::ClickAdvert() {
    if (std::shared_ptr<Advert> a = showing_) a->onClicked.Invoke();
}

void AdProvider::Forget(const Advert& advert) {
    if (showing_.get() != &advert) return;
    showing_.reset();
    panel_.Destroy();
}

void AdProvider::BeginFrame(World& world) {
    // Answers that fall due now, in request order; answers may queue new requests.
    due_.clear();
    // Compacts in place and keeps the order: with due frames 5, 9, 5 at frame 5, the first and
    // third move to due_, 9 moves to slot 0 and the list shrinks to one.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].dueFrame <= world.FrameCount()) due_.push_back(std::move(pending_[i]));
        else pending_[kept++] = std::move(pending_[i]);
    }
    pending_.resize(kept);
    // Running from due_ lets a delivery push to pending_ without disturbing this loop.
    for (Pending& p : due_) p.deliver(world, p.forcedFill);
    due_.clear();
    Tick(world);
}

// The remaining time and the paid flag are left alone, so the countdown continues and no reward is
// paid twice.
void AdProvider::SceneLoaded(World& world) {
    // The panel went down with the old scene; the advert stays on screen in the new one.
    if (showing_) OpenPanel(world);
}

}  // namespace kh
