#pragma once
// A loaded advert, handed out by an ad loader's loaded notification. Subscribe to its
// notifications, Show() it once, Destroy() it when done. Notifications come on the main
// thread from the AdProvider, never inside the call that caused them.
//
// Subscribe components with their method, not with a lambda that captures `this`:
//   ad->onDismissed.AddListener(this, &InterstitialAdController::HandleInterstitialDismissed);
// so that a notification arriving after the component is gone (the advert outlives a
// scene change) is dropped rather than calling into freed memory.
#include <memory>
#include <string>

#include "platform/services/AdTypes.h"
#include "platform/ui/UiEvent.h"

namespace kh {

class Advert : public std::enable_shared_from_this<Advert> {
public:
    enum class State { Ready, Showing, Finished, Destroyed };

    virtual ~Advert() = default;
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    UiEvent<> onClicked;
    UiEvent<> onShown;
    UiEvent<> onDismissed;
    UiEvent<const AdFailure&> onFailedToShow;
    UiEvent<const ImpressionData&> onImpression;

    AdFormat Format() const { return format_; }
    State GetState() const { return state_; }

    // Plays it full screen: shown and impression follow, then dismissed when the player
    // closes it; or failed-to-show.
    void Show();
    // Releases it: a showing advert leaves the screen without a dismissed notification,
    // and nothing more is sent.
    void Destroy();

protected:
    Advert(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}

private:
    friend class AdProvider;
    AdFormat format_;
    std::string adUnitId_;
    State state_ = State::Ready;
};

class Interstitial : public Advert {
public:
    static constexpr AdFormat kFormat = AdFormat::Interstitial;
    explicit Interstitial(std::string adUnitId) : Advert(kFormat, std::move(adUnitId)) {}
};

class RewardedAd : public Advert {
public:
    static constexpr AdFormat kFormat = AdFormat::Rewarded;
    explicit RewardedAd(std::string adUnitId) : Advert(kFormat, std::move(adUnitId)) {}

    // Once, when the advert has run to its end; closing it earlier earns nothing.
    UiEvent<const AdReward&> onRewarded;
};

}  // namespace kh
