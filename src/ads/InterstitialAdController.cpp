/*
 * Keeps an interstitial advert loaded ahead of need and shows it when SceneLoader raises
 * interstitialRequested. Awake creates the loader and requests the first advert; a successful load
 * stores it in interstitial and hooks up its events. Dismissal or a failed show destroys that
 * advert and requests another, which starts the cycle again.
 */
#include "ads/InterstitialAdController.h"

#include "ads/AdLogTexts.h"
#include "platform/base/Log.h"
#include "platform/services/BuildSettings.h"
#include "player/SceneLoader.h"

namespace kh {

void InterstitialAdController::Awake() {
    S = this;
    SetupLoader();
    RequestInterstitial();
}

void InterstitialAdController::OnEnable() {
    SceneLoader::interstitialRequested.Add(this, &InterstitialAdController::ShowInterstitial);
}

// Undoes the subscription made in OnEnable, so a disabled controller no longer answers show
// requests.
void InterstitialAdController::OnDisable() {
    SceneLoader::interstitialRequested.Remove(this, &InterstitialAdController::ShowInterstitial);
}

void InterstitialAdController::SetupLoader() {
    interstitialAdLoader = InterstitialAdLoader::Create();
    // Both listeners go on before Awake calls RequestInterstitial, so no load result can arrive
    // unheard.
    interstitialAdLoader->onAdLoaded.AddListener(this, &InterstitialAdController::HandleInterstitialLoaded);
    interstitialAdLoader->onAdFailedToLoad.AddListener(this, &InterstitialAdController::HandleInterstitialFailedToLoad);
}

void InterstitialAdController::RequestInterstitial() {
    interstitialAdLoader->LoadAd({BuildSettings::InterstitialAdUnit()});
}

void InterstitialAdController::ShowInterstitial() {
    // Empty until a load succeeds, and again after DestroyInterstitial; a request made then is
    // logged and dropped, not queued for the next advert.
    if (!interstitial) {
        Log::Info(AdLogTexts::kNotLoaded);
        return;
    }
    interstitial->Show();
}

void InterstitialAdController::HandleInterstitialLoaded(std::shared_ptr<Interstitial> ad) {
    interstitial = std::move(ad);
    // These events belong to the advert, not the loader, so every newly loaded one has to be
    // hooked up again.
    interstitial->onClicked.AddListener(this, &InterstitialAdController::HandleAdClicked);
    interstitial->onShown.AddListener(this, &InterstitialAdController::HandleInterstitialShown);
    interstitial->onFailedToShow.AddListener(this, &InterstitialAdController::HandleInterstitialFailedToShow);
    interstitial->onImpression.AddListener(this, &InterstitialAdController::HandleImpression);
    interstitial->onDismissed.AddListener(this, &InterstitialAdController::HandleInterstitialDismissed);
}

void InterstitialAdController::HandleInterstitialFailedToLoad(const AdFailedToLoad& failure) {
    Log::Warning(AdLogTexts::FailedToLoad(failure));
}

void InterstitialAdController::HandleAdClicked() { Log::Info(AdLogTexts::kClicked); }

void InterstitialAdController::HandleInterstitialShown() { Log::Info(AdLogTexts::kShown); }

void InterstitialAdController::HandleImpression(const ImpressionData& data) {
    Log::Info(AdLogTexts::Impression(data));
}

void InterstitialAdController::HandleInterstitialDismissed() {
    Log::Info(AdLogTexts::kDismissed);
    // Destroying comes before requesting: if a load were answered at once, the opposite order
    // would throw away the new advert.
    DestroyInterstitial();
    RequestInterstitial();
}

void InterstitialAdController::HandleInterstitialFailedToShow(const AdFailure& failure) {
    Log::Warning(AdLogTexts::FailedToShow(failure));
    DestroyInterstitial();
    RequestInterstitial();
}

void InterstitialAdController::DestroyInterstitial() {
    if (!interstitial) return;
    interstitial->Destroy();
    // Clearing the pointer makes ShowInterstitial report no advert until the next load arrives.
    interstitial.reset();
    Log::Info("Уничтожить межстраничную рекламу.");
}

}  // namespace kh
