/*
 * Keeps an advert ready for the three offer buttons and pays the reward that belongs to the button
 * pressed. Awake requests an advert; the loaded notification stores it and reveals the buttons; a
 * press records its number in lastButtonClicked and shows the advert; the reward notification
 * reads that number back to choose who pays. Dismissal and a failed show both drop the used advert
 * and request the next, while a failed load is only logged.
 */
#include "ads/RewardedAdController.h"

#include "ads/AdLogTexts.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/services/BuildSettings.h"
#include "platform/ui/Button.h"
#include "needs/NeedsSystem.h"
#include "player/AddMoney.h"
#include "player/PlayerController.h"

namespace kh {
namespace {

void NotPaid(const char* whoPays) { Log::Error(std::string("Награда за рекламу не выдана: нет ") + whoPays); }

// Counts the subscribers before raising, because an event with none would pass silently and the
// player would get nothing with no trace in the log.
bool PayThrough(Event& reward, const char* whoPays) {
    if (reward.Count() == 0) {
        NotPaid(whoPays);
        return false;
    }
    reward.Raise();
    return true;
}

}  // namespace

void RewardedAdController::Awake() {
    // The loader has to exist before the request, which dereferences it without a check.
    SetupLoader();
    RequestRewardedAd();
    SetButtons(false);
    if (Button* b = showAdsOne.Get()) b->onClick.AddListener(this, &RewardedAdController::OnClickOne);
    if (Button* b = showAdsTwo.Get()) b->onClick.AddListener(this, &RewardedAdController::OnClickTwo);
    if (Button* b = showAdsThree.Get()) b->onClick.AddListener(this, &RewardedAdController::OnClickThree);
}

void RewardedAdController::SetupLoader() {
    rewardedAdLoader = RewardedAdLoader::Create();
    rewardedAdLoader->onAdLoaded.AddListener(this, &RewardedAdController::HandleAdLoaded);
    rewardedAdLoader->onAdFailedToLoad.AddListener(this, &RewardedAdController::HandleAdFailedToLoad);
}

void RewardedAdController::RequestRewardedAd() { rewardedAdLoader->LoadAd({BuildSettings::RewardedAdUnit()}); }

void RewardedAdController::SetButtons(bool offered) {
    for (Handle<Button>* h : {&showAdsOne, &showAdsTwo, &showAdsThree}) {
        Button* button = h->Get();
        if (!button) continue;
        button->interactable = offered;
        button->GetObject().SetActive(offered);
    }
}

void RewardedAdController::ShowRewardedAd(int buttonId) {
    // Empty before the first load and again after DestroyRewardedAd; a press then changes neither
    // the buttons nor lastButtonClicked.
    if (!rewardedAd) {
        Log::Info(AdLogTexts::kNotLoaded);
        return;
    }
    SetButtons(false);
    // Stored before Show, since HandleRewarded knows the choice only from here: a press on the
    // second button stores 2 and leads to NeedsSystem.
    lastButtonClicked = buttonId;
    rewardedAd->Show();
}

void RewardedAdController::HandleAdLoaded(std::shared_ptr<RewardedAd> ad) {
    rewardedAd = std::move(ad);
    // The listeners belong to this one advert, so each newly loaded advert needs the full set
    // again.
    rewardedAd->onClicked.AddListener(this, &RewardedAdController::HandleAdClicked);
    rewardedAd->onShown.AddListener(this, &RewardedAdController::HandleAdShown);
    rewardedAd->onFailedToShow.AddListener(this, &RewardedAdController::HandleAdFailedToShow);
    rewardedAd->onImpression.AddListener(this, &RewardedAdController::HandleImpression);
    rewardedAd->onDismissed.AddListener(this, &RewardedAdController::HandleAdDismissed);
    rewardedAd->onRewarded.AddListener(this, &RewardedAdController::HandleRewarded);
    SetButtons(true);
}

void RewardedAdController::HandleAdFailedToLoad(const AdFailedToLoad& failure) {
    Log::Warning(AdLogTexts::FailedToLoad(failure));
}

void RewardedAdController::HandleAdClicked() { Log::Info(AdLogTexts::kClicked); }

void RewardedAdController::HandleAdShown() { Log::Info(AdLogTexts::kShown); }

void RewardedAdController::HandleImpression(const ImpressionData& data) { Log::Info(AdLogTexts::Impression(data)); }

// The advert's own reward data is ignored; what is paid depends on lastButtonClicked alone, and a
// number outside 1 to 3 pays nothing.
void RewardedAdController::HandleRewarded(const AdReward&) {
    switch (lastButtonClicked) {
        case 1:
            if (AddMoney* pay = AddMoney::S.Get()) {
                pay->onClickAddMoney();
                Log::Info("Вот те деньги");
            } else {
                NotPaid("AddMoney");
            }
            break;
        case 2:
            if (NeedsSystem* needs = NeedsSystem::S.Get()) {
                needs->RewardedAdsSaveGame();
                Log::Info("Вот те что-то");
            } else {
                NotPaid("NeedsSystem");
            }
            break;
        case 3:
            PayThrough(vehicleAdvertWatched, "RewardMTZ");
            break;
        default:
            break;
    }
}

void RewardedAdController::HandleAdDismissed() {
    Log::Info(AdLogTexts::kDismissed);
    DestroyRewardedAd();
    RequestRewardedAd();
    if (PlayerController* player = playerController.Get()) player->ResetInputControl();
}

void RewardedAdController::HandleAdFailedToShow(const AdFailure& failure) {
    Log::Warning(AdLogTexts::FailedToShow(failure));
    DestroyRewardedAd();
    RequestRewardedAd();
}

void RewardedAdController::DestroyRewardedAd() {
    // Does nothing when no advert is held. Clearing the pointer afterwards is what makes
    // ShowRewardedAd refuse until the next load.
    if (!rewardedAd) return;
    rewardedAd->Destroy();
    rewardedAd.reset();
}

}  // namespace kh
