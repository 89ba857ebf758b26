/*
 * Drives the two advert controllers against an AdProvider whose delays are cut to a few frames.
 * The fixture builds the scene, the tests step it with Frames() and trigger outcomes such as
 * RewardNow, DismissNow or CloseAdvert by hand. Results are read from the log, the buttons and the
 * money balance, and the steps between have to cover the load or show delay. The last test checks
 * the mark that IndexShowAds stores.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/IndexShowAds.h"
#include "ads/InterstitialAdController.h"
#include "ads/RewardedAdController.h"
#include "platform/base/Log.h"
#include "platform/services/AdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/ManagerScene.h"
#include "player/MoneyManager.h"
#include "player/TempStore.h"

using namespace kh;

namespace {

// Seconds per frame: the rewarded advert's 2 seconds take 8 frames and the interstitial's 1 second
// takes 4, so two frames after a show request the advert is still running.
constexpr float kFrame = 0.25f;

// Loading takes 2 frames and showing 1, so the tests step at least 3 frames after a load and 2
// after a show request.
AdSettings Quick() {
    AdSettings s;
    s.loadFrames = 2;
    s.showFrames = 1;
    s.interstitialSeconds = 1;
    s.rewardedSeconds = 2;
    return s;
}

// A counter that stands for the needs or the vehicle reward.
class RewardSink : public Component {
public:
    KH_COMPONENT(RewardSink)
    int paid = 0;
    void Pay() { ++paid; }
};

struct Adverts : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the store is there before the
    // world and outlasts it, and ads can be made from world.
    test::TempStore store;
    World world;
    AdProvider& ads = world.AddSystem<AdProvider>(Quick());
    test::ManagerScene managers;
    Handle<InterstitialAdController> interstitial;
    Handle<RewardedAdController> rewarded;
    Handle<Button> buttons[3];
    LogCapture log;

    void Load(bool fill = true) {
        // Set before the scene is built, so that the controllers' first requests already meet the
        // chosen answer.
        ads.SetFill(fill);
        world.BuildScene("Village", [&](World& w) {
            managers.Build(w);
            Object& canvas = w.CreateObject("Hud");
            canvas.AddComponent<Canvas>();
            for (int i = 0; i < 3; ++i)
                buttons[i] = &w.CreateObject("Offer" + std::to_string(i + 1), &canvas).AddComponent<Button>();
            Object& o = w.CreateObject("Ads");
            interstitial = &o.AddComponent<InterstitialAdController>();
            auto& r = o.AddComponent<RewardedAdController>();
            r.showAdsOne = buttons[0];
            r.showAdsTwo = buttons[1];
            r.showAdsThree = buttons[2];
            rewarded = &r;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // The three buttons have to agree: one or two on offer is recorded as a failure and then
    // counts as not offered.
    bool Offered() const {
        int shown = 0;
        for (const auto& b : buttons) shown += b->GetObject().ActiveSelf() && b->interactable;
        EXPECT_TRUE(shown == 0 || shown == 3);
        return shown == 3;
    }
};

// The balance starts at 5000 and the reward is 500; the same 5500 after the dismissal shows that
// closing does not pay again.
TEST_F(Adverts, TheOfferButtonsShowExactlyFromTheLoadUntilAPressAndTheMoneyIsPaidOnce) {
    Load();
    EXPECT_FALSE(Offered());
    Frames(3);
    ASSERT_TRUE(Offered());
    buttons[0]->Click();
    EXPECT_FALSE(Offered());
    Frames(2);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(log.Contains("Реклама была показана"));
    EXPECT_TRUE(log.ContainsSubstring("Обработать полученное событие Impression с данными:  "));
    ASSERT_TRUE(ads.RewardNow());
    Frames(1);
    EXPECT_EQ(MoneyManager::Balance(), 5500);
    EXPECT_TRUE(log.Contains("Вот те деньги"));
    ads.DismissNow();
    Frames(1);
    EXPECT_TRUE(log.Contains("Реклама была закрыта"));
    EXPECT_EQ(MoneyManager::Balance(), 5500);
    EXPECT_FALSE(Offered());  // the next advert is still loading
    Frames(3);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(rewarded->lastButtonClicked, 1);
}

TEST_F(Adverts, ClosingARewardedAdvertEarlyPaysNothing) {
    Load();
    Frames(3);
    buttons[0]->Click();
    Frames(2);
    // At most half a second into a 2-second advert, before the reward is due. The new offer four
    // frames later shows that a replacement is loaded even so.
    ads.CloseAdvert();
    Frames(4);
    EXPECT_EQ(MoneyManager::Balance(), 5000);
    EXPECT_FALSE(log.Contains("Вот те деньги"));
    EXPECT_TRUE(Offered());
}

// Button 2 finds no NeedsSystem in this scene and its reward is refused; button 3 goes to
// vehicleAdvertWatched.
TEST_F(Adverts, RewardsOfTheOtherButtonsGoToTheirSubscribersOrAreRefusedWithADiagnostic) {
    Load();
    Frames(3);
    buttons[1]->Click();
    Frames(2);
    ads.RewardNow();
    Frames(1);
    EXPECT_TRUE(log.ContainsSubstring("нет NeedsSystem"));
    EXPECT_FALSE(log.Contains("Вот те что-то"));
    ads.DismissNow();
    Frames(4);

    Object& o = world.CreateObject("Sinks");
    auto& vehicle = o.AddComponent<RewardSink>();
    RewardedAdController::vehicleAdvertWatched.Add(&vehicle, &RewardSink::Pay);
    for (int button : {3, 3}) {
        ASSERT_TRUE(Offered());
        buttons[button - 1]->Click();
        Frames(2);
        ads.RewardNow();
        Frames(1);
        ads.DismissNow();
        Frames(4);
    }
    EXPECT_EQ(vehicle.paid, 2);
    EXPECT_EQ(MoneyManager::Balance(), 5000);
    // The event is static and outlives the test, so the sink is taken off before the world
    // destroys it.
    RewardedAdController::vehicleAdvertWatched.RemoveAll(&vehicle);
}

TEST_F(Adverts, AFailedLoadIsLoggedRedactedAndNotRetried) {
    Load(false);
    // Ten frames leave room for several two-frame loads, so a retry would show up in the count.
    Frames(10);
    EXPECT_FALSE(Offered());
    size_t failed = 0;
    for (const LogEntry& e : log.Entries())
        if (e.message.starts_with("Рекламу ****")) {
            ++failed;
            EXPECT_NE(e.message.find(" не удалась загрузить. Причина: "), std::string::npos);
        }
    EXPECT_EQ(failed, 2u);  // one per controller, and no second attempt
    interstitial->ShowInterstitial();
    rewarded->ShowRewardedAd(1);
    EXPECT_EQ(log.Count("Реклама не загружена"), 2u);
}

TEST_F(Adverts, AFailedShowIsLoggedAndANewAdvertRequested) {
    Load();
    Frames(3);
    ads.SetFailShow(true);
    interstitial->ShowInterstitial();
    buttons[2]->Click();
    Frames(2);
    size_t failedShows = 0;
    for (const LogEntry& e : log.Entries()) failedShows += e.message.starts_with("Неудалось показать рекламу: AdError(code=");
    EXPECT_EQ(failedShows, 2u);
    EXPECT_FALSE(ads.IsShowing());
    ads.SetFailShow(false);
    Frames(3);
    EXPECT_TRUE(Offered());
    EXPECT_NE(interstitial->interstitial, nullptr);
}

TEST_F(Adverts, TwoInterstitialRequestsFindOneAdvertAndTheSecondWaitsForTheReplacement) {
    Load();
    Frames(3);
    interstitial->ShowInterstitial();
    Frames(2);
    ASSERT_TRUE(ads.IsShowing());
    ads.DismissNow();
    Frames(1);
    EXPECT_TRUE(log.Contains("Уничтожить межстраничную рекламу."));
    // Comes while the replacement is loading; it is refused, not queued, so the test asks again
    // after three frames.
    interstitial->ShowInterstitial();
    EXPECT_TRUE(log.Contains("Реклама не загружена"));
    Frames(3);
    interstitial->ShowInterstitial();
    Frames(2);
    EXPECT_TRUE(ads.IsShowing());
}

// The provider belongs to the world and outlives the scene, so the dismissal arrives when the
// controller is gone.
TEST_F(Adverts, AnInterstitialDismissedAfterItsSceneIsGoneReachesNoController) {
    Load();
    Frames(3);
    interstitial->ShowInterstitial();
    Frames(2);
    ASSERT_TRUE(ads.IsShowing());
    world.BuildScene("Other", [](World&) {});
    EXPECT_FALSE(interstitial);
    log.Clear();
    ads.DismissNow();
    Frames(2);
    EXPECT_FALSE(log.Contains("Реклама была закрыта"));
}

TEST_F(Adverts, IndexShowAdsMarksTheGameAsStartedBefore) {
    world.BuildScene("Village", [](World& w) { w.CreateObject("Mark").AddComponent<IndexShowAds>(); });
    EXPECT_FALSE(PreferenceStore::HasKey("ADS_INDEX"));
    Frames(1);
    store.Restart();
    // Read after Restart to show that the value was saved and not just held in memory.
    EXPECT_EQ(PreferenceStore::GetInt("ADS_INDEX"), 1);
}

}  // namespace
