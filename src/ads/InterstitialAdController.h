#pragma once
// The full-screen advert between scenes and before a sleep. One is requested when the
// component wakes and again after every dismissal or failed show; a failed load is not
// retried until the next scene start.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/AdLoader.h"

namespace kh {

class InterstitialAdController : public Component {
public:
    KH_COMPONENT(InterstitialAdController)

    static inline Handle<InterstitialAdController> S;

    std::shared_ptr<InterstitialAdLoader> interstitialAdLoader;
    std::shared_ptr<Interstitial> interstitial;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowInterstitial();

    void HandleInterstitialLoaded(std::shared_ptr<Interstitial> ad);
    void HandleInterstitialFailedToLoad(const AdFailedToLoad& failure);
    void HandleAdClicked();
    void HandleInterstitialShown();
    void HandleInterstitialFailedToShow(const AdFailure& failure);
    void HandleImpression(const ImpressionData& data);
    void HandleInterstitialDismissed();

private:
    void SetupLoader();
    void RequestInterstitial();
    void DestroyInterstitial();
};

}  // namespace kh
