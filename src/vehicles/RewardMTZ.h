#pragma once
// A vehicle earned by watching three rewarded adverts: standing by it opens a panel with
// the count so far; the adverts report each watched one through the shared instance.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Collider;
class GetInCar;
class Object;
class PlayerController;
class Text;

class RewardMTZ : public Component {
public:
    KH_COMPONENT(RewardMTZ)
    static constexpr const char* kRewardIndexKey = "RewardIndex";
    static constexpr int kAdvertsNeeded = 3;

    Handle<Object> p_Reward;
    Handle<GetInCar> inCar;
    Handle<Text> text;
    Handle<PlayerController> playerController;
    int index = 0;
    // Registered in Awake; reads none once the scene is gone.
    static inline Handle<RewardMTZ> S;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    // One more advert watched.
    void onClickButton();
    void SwithRotateLock(bool isLock);
    // For the adverts: a diagnostic when the vehicle's panel is not in the scene.
    static void AdvertWatched();

private:
    void ShowCount();
    void Unlock();
    void CloseOnGettingIn();
};

}  // namespace kh
