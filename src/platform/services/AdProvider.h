#pragma once
// The local advert provider: a stand-in for an advertising network that fills loads,
// plays adverts as a full-screen in-game panel (AdPanel) and reports back in the order
// a real network does. Add it once: world.AddSystem<AdProvider>() reads "ads.json"
// from the data directory (AdSettings); the app then applies --ads-fill / --ads-fail
// with SetFill / SetFailShow.
//
// Every notification is delivered on the main thread from BeginFrame, some frames
// after its request (loadFrames for a load, showFrames for a show), never inside the
// call that asked. The order:
//   load           loaded, or failed-to-load ("no fill")
//   show           shown, impression; then, once the player closes the panel, dismissed
//   rewarded show  shown, impression, rewarded (only if the countdown ran out before
//                  the panel was closed), dismissed
//   a failing show failed-to-show only (also for an advert shown twice, or while
//                  another is on screen)
// and clicked whenever the player presses the advert. An interstitial can be closed
// once its countdown has run out; a rewarded advert at any time, earning nothing if
// closed early. The countdown runs in real (unscaled) time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/AdPanel.h"
#include "platform/services/AdSettings.h"
#include "platform/services/AdTypes.h"

namespace kh {

class Advert;

class AdProvider : public EngineSystem {
public:
    AdProvider();  // settings from the data directory
    explicit AdProvider(AdSettings settings);

    // The provider of the current world, or none.
    static AdProvider* Current();

    const AdSettings& Settings() const { return settings_; }
    void SetSettings(const AdSettings& settings) { settings_ = settings; }
    void SetFill(bool fill) { settings_.fill = fill; }
    void SetFailShow(bool fail) { settings_.failShow = fail; }

    // The advert on screen, or none.
    std::shared_ptr<Advert> ShowingAdvert() const { return showing_; }
    bool IsShowing() const { return showing_ != nullptr; }
    float RemainingSeconds() const { return remaining_; }
    const AdPanel& Panel() const { return panel_; }
    // What the panel's buttons do (scripts and tests may call them directly). Closing
    // an interstitial before its countdown has run out does nothing.
    void CloseAdvert();
    void ClickAdvert();

    // Test controls (the scenario command `advert`); each false when there is nothing
    // to act on. Answers still arrive from BeginFrame, in the next frame.
    // Every pending load answers now, filled or not, whatever the fill setting says.
    bool AnswerPendingLoads(bool filled);
    // The rewarded advert on screen pays its reward now, as if its countdown ran out
    // (false when none is on screen or it has paid already).
    bool RewardNow();
    // The advert on screen is dismissed, even an interstitial still counting down.
    bool DismissNow();

    // Requests from loaders and adverts; without a provider they are logged and dropped.
    using LoadAnswer = std::function<void(bool filled, const std::string& message)>;
    static void RequestLoad(AdFormat format, const std::string& adUnitId, LoadAnswer answer);
    static void RequestShow(const std::shared_ptr<Advert>& advert);
    // An advert destroyed while on screen leaves it without notification.
    void Forget(const Advert& advert);

    void BeginFrame(World& world) override;
    void SceneLoaded(World& world) override;

private:
    // A load's answer may be forced by AnswerPendingLoads; shows ignore it.
    using Delivery = std::function<void(World&, std::optional<bool> forcedFill)>;
    struct Pending {
        uint64_t dueFrame;
        Delivery deliver;
        bool isLoad = false;
        std::optional<bool> forcedFill;  // a load told how to answer by AnswerPendingLoads
    };
    void Queue(int frames, Delivery deliver, bool isLoad = false);
    void Dismiss();
    void DeliverShow(World& world, const std::shared_ptr<Advert>& advert);
    void FailShow(const std::shared_ptr<Advert>& advert, int code, const std::string& description);
    void Tick(World& world);
    void RefreshPanel();
    float Duration(const Advert& advert) const;
    void OpenPanel(World& world);

    AdSettings settings_;
    std::vector<Pending> pending_, due_;
    std::shared_ptr<Advert> showing_;
    float remaining_ = 0;
    bool rewardPaid_ = false;
    uint64_t shownFrame_ = 0;
    int shownSeconds_ = -1;  // the whole seconds the countdown last showed
    AdPanel panel_;
};

}  // namespace kh
