#pragma once
// Loads adverts of one kind from the AdProvider of the current world:
//
//   loader = InterstitialAdLoader::Create();   // kept for the component's life
//   loader->onAdLoaded.AddListener(this, &C::HandleLoaded);              // std::shared_ptr<Interstitial>
//   loader->onAdFailedToLoad.AddListener(this, &C::HandleFailedToLoad);  // const AdFailedToLoad&
//   loader->LoadAd({BuildSettings::InterstitialAdUnit()});
//
// Each LoadAd is answered by exactly one of the two notifications, some frames later.
// A loader that has been let go by then gets nothing.
#include <memory>
#include <string>

#include "platform/services/AdProvider.h"
#include "platform/services/AdTypes.h"
#include "platform/services/Advert.h"
#include "platform/services/BuildSettings.h"
#include "platform/ui/UiEvent.h"

namespace kh {

template <class TAd>
class AdLoader : public std::enable_shared_from_this<AdLoader<TAd>> {
public:
    static std::shared_ptr<AdLoader> Create() { return std::shared_ptr<AdLoader>(new AdLoader()); }

    UiEvent<std::shared_ptr<TAd>> onAdLoaded;
    UiEvent<const AdFailedToLoad&> onAdFailedToLoad;

    void LoadAd(const AdRequestConfiguration& config) {
        std::weak_ptr<AdLoader> self = this->weak_from_this();
        std::string unit = config.adUnitId;
        AdProvider::RequestLoad(TAd::kFormat, unit, [self, unit](bool filled, const std::string& message) {
            std::shared_ptr<AdLoader> loader = self.lock();
            if (!loader) return;
            if (filled) loader->onAdLoaded.Invoke(std::make_shared<TAd>(unit));
            else loader->onAdFailedToLoad.Invoke(AdFailedToLoad{BuildSettings::Redacted(unit), message});
        });
    }

private:
    AdLoader() = default;
};

using InterstitialAdLoader = AdLoader<Interstitial>;
using RewardedAdLoader = AdLoader<RewardedAd>;

}  // namespace kh
