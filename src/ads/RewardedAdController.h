#pragma once
// Adverts the player chooses to watch for a reward: 1 pays money, 2 restores the needs,
// 3 counts towards the reward vehicle. The three offer buttons are shown exactly while a
// loaded advert waits, from the loaded notification until one of them is pressed.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/services/AdLoader.h"

namespace kh {

class Button;
class PlayerController;

class RewardedAdController : public Component {
public:
    KH_COMPONENT(RewardedAdController)

    // The reward vehicle's step: its shared instance subscribes
    // (this, &RewardMTZ::onClickButton). With no subscriber the reward is not paid and a
    // diagnostic says why.
    static inline Event vehicleAdvertWatched;

    std::shared_ptr<RewardedAdLoader> rewardedAdLoader;
    std::shared_ptr<RewardedAd> rewardedAd;
    Handle<Button> showAdsOne, showAdsTwo, showAdsThree;
    Handle<PlayerController> playerController;
    int lastButtonClicked = 0;

    void Awake() override;
    void ShowRewardedAd(int buttonId);

    void HandleAdLoaded(std::shared_ptr<RewardedAd> ad);
    void HandleAdFailedToLoad(const AdFailedToLoad& failure);
    void HandleAdClicked();
    void HandleAdShown();
    void HandleAdFailedToShow(const AdFailure& failure);
    void HandleImpression(const ImpressionData& data);
    void HandleAdDismissed();
    void HandleRewarded(const AdReward& reward);

private:
    void SetupLoader();
    void RequestRewardedAd();
    void DestroyRewardedAd();
    void SetButtons(bool offered);
    void OnClickOne() { ShowRewardedAd(1); }
    void OnClickTwo() { ShowRewardedAd(2); }
    void OnClickThree() { ShowRewardedAd(3); }
};

}  // namespace kh
