/*
 * Counts watched adverts in the preference store and opens the car's lock when the count is full.
 * Adverts arrive either through the vehicleAdvertWatched event or through the static
 * AdvertWatched, and both end in onClickButton. While the panel is open the player's look is
 * locked, so the paths that close it here also release PlayerController::stopRotate.
 */
#include "vehicles/RewardMTZ.h"

#include <algorithm>
#include <string>

#include "ads/RewardedAdController.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "vehicles/GetInCar.h"

namespace kh {

void RewardMTZ::Awake() { S = this; }

void RewardMTZ::Start() {
    // A stored value outside the range is pulled in: 7 becomes 3 and -2 becomes 0.
    index = std::clamp(int(PreferenceStore::GetInt(kRewardIndexKey)), 0, kAdvertsNeeded);
    ShowCount();
    // Only the count is stored, not the lock, so an earned car must be unlocked again at each
    // start.
    if (index >= kAdvertsNeeded) Unlock();
}

// Each Add needs its matching Remove in OnDisable; a handler left registered twice would count one
// advert twice.
void RewardMTZ::OnEnable() {
    GetInCar::actionSit.Add(this, &RewardMTZ::CloseOnGettingIn);
    RewardedAdController::vehicleAdvertWatched.Add(this, &RewardMTZ::onClickButton);
}

void RewardMTZ::OnDisable() {
    GetInCar::actionSit.Remove(this, &RewardMTZ::CloseOnGettingIn);
    RewardedAdController::vehicleAdvertWatched.Remove(this, &RewardMTZ::onClickButton);
}

void RewardMTZ::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player") || index >= kAdvertsNeeded) return;
    if (p_Reward) p_Reward->SetActive(true);
    PlayerController::stopRotate = true;
}

void RewardMTZ::onClickButton() {
    index = std::min(index + 1, kAdvertsNeeded);
    PreferenceStore::SetInt(kRewardIndexKey, index);
    // Saved before the unlock, so the advert is on record before the panel and this object are
    // switched off.
    PreferenceStore::Save();
    if (index < kAdvertsNeeded) {
        ShowCount();
        return;
    }
    Unlock();
    SwithRotateLock(false);
}

void RewardMTZ::AdvertWatched() {
    if (RewardMTZ* reward = S.Get())
        reward->onClickButton();
    else
        Log::Error("RewardMTZ is not in the scene: the watched advert counts for nothing");
}

void RewardMTZ::SwithRotateLock(bool isLock) {
    PlayerController::stopRotate = isLock;
    if (!isLock && playerController) playerController->ResetInputControl();
}

void RewardMTZ::ShowCount() {
    if (text) text->text = "Просмотрено " + std::to_string(index) + " из 3";
}

void RewardMTZ::Unlock() {
    if (inCar) inCar->SetLockDoor(false);
    if (p_Reward) p_Reward->SetActive(false);
    GetObject().SetActive(false);
}

// Getting into a car with the panel open would otherwise leave the look locked after
// the player gets out again.
void RewardMTZ::CloseOnGettingIn() {
    // With the panel closed this leaves stopRotate alone, since something else may have set it.
    if (!p_Reward || !p_Reward->ActiveSelf()) return;
    p_Reward->SetActive(false);
    SwithRotateLock(false);
}

}  // namespace kh
