// The adverts of the playing scene: the interstitial before a sleep, the rewarded advert
// the player asks for from the HUD, and the mark that the game has been started before.
#include "ads/IndexShowAds.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "player/PlayerController.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/OnFootUiLayout.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Right under the money it pays into, above the backpack button, in the right column.
constexpr UiPlace kAdMoneyPlace{{1, 1}, {0, -96}, {400, 84}, {1, 1}};

Button& BuildAdMoneyButton(Village& v) {
    Button& button = UiBuilder::CreateButton(v.ui.canvas->GetObject(), "AdMoneyButton", "+500 ₽ за рекламу");
    auto& rect = *button.GetObject().GetComponent<RectTransform>();
    rect.Place(kAdMoneyPlace.anchor, kAdMoneyPlace.position, kAdMoneyPlace.size, kAdMoneyPlace.pivot);
    rect.insideSafeArea = true;
    return button;
}

}  // namespace

void BuildAdverts(SceneBuilder& b, Village& v) {
    SceneNode ads = b.Root("Adverts").KeyName();
    ads.Add<InterstitialAdController>();
    auto& rewarded = ads.Add<RewardedAdController>();
    Button& adMoney = BuildAdMoneyButton(v);
    b.KeyName(adMoney.GetObject());
    b.Ref(rewarded, "showAdsOne", rewarded.showAdsOne, &adMoney);
    if (Object* revive = b.GetWorld().FindByPath("GameOverUi/GameOverPanel/ContinueForAdButton"))
        b.Ref(rewarded, "showAdsTwo", rewarded.showAdsTwo, revive->GetComponent<Button>());
    if (Object* truck = b.GetWorld().FindByPath("RewardUi/RewardPanel/WatchAdvertButton"))
        b.Ref(rewarded, "showAdsThree", rewarded.showAdsThree, truck->GetComponent<Button>());
    b.Ref(rewarded, "playerController", rewarded.playerController, v.rig.controller.Get());
    ads.Add<IndexShowAds>();
}

}  // namespace kh::village
