/*
 * Drives the in-game adverts from load request to dismissal by stepping a world frame by frame and
 * comparing the notifications received with an expected journal. Loaders hand out advert objects,
 * the provider answers their requests from the frame loop, and the panel it puts on screen carries
 * the countdown and buttons. Loads and shows are answered only after frames have run, while a
 * close or a dismiss command takes effect within the call. Further tests press the panel through
 * the UI system and check how settings are read from JSON, with bad values replaced and a warning
 * logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/AdLoader.h"
#include "platform/services/AdProvider.h"
#include "platform/services/BuildSettings.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDir.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

using namespace kh;

namespace {

// A quarter second is exact in binary, so four frames add up to 1 s with no rounding and the
// countdown checks can count frames.
constexpr float kFrame = 0.25f;

// Short timings that fix the frame counts below: a load is answered on the third frame, a show on
// the next one, and at 0.25 s a frame the two countdowns take 4 and 8 frames.
AdSettings Quick() {
    AdSettings s;
    s.loadFrames = 3;
    s.showFrames = 1;
    s.interstitialSeconds = 1;
    s.rewardedSeconds = 2;
    return s;
}

// Members are destroyed in reverse order, so the adverts and loaders, whose listeners write to the
// journal, go before it, and the world goes last. The provider reference is bound from world,
// which therefore has to be declared first.
struct AdsFixture : ::testing::Test {
    World world;
    AdProvider& ads = world.AddSystem<AdProvider>(Quick());
    std::vector<std::string> journal;
    std::shared_ptr<InterstitialAdLoader> interstitials = InterstitialAdLoader::Create();
    std::shared_ptr<RewardedAdLoader> rewardeds = RewardedAdLoader::Create();
    std::shared_ptr<Interstitial> interstitial;
    std::shared_ptr<RewardedAd> rewarded;

    // Each loaded advert is kept in a member and gets its listeners inside the loaded callback,
    // before a test can call Show, so no later notification is missed.
    void SetUp() override {
        world.BuildScene("Menu", [](World&) {});
        interstitials->onAdLoaded.AddListener([this](std::shared_ptr<Interstitial> ad) {
            journal.push_back("loaded");
            interstitial = ad;
            Watch(*ad);
        });
        rewardeds->onAdLoaded.AddListener([this](std::shared_ptr<RewardedAd> ad) {
            journal.push_back("loaded");
            rewarded = ad;
            Watch(*ad);
            ad->onRewarded.AddListener([this](const AdReward&) { journal.push_back("rewarded"); });
        });
        auto failed = [this](const AdFailedToLoad& f) { journal.push_back("failed to load " + f.adUnitId + " " + f.message); };
        interstitials->onAdFailedToLoad.AddListener(failed);
        rewardeds->onAdFailedToLoad.AddListener(failed);
    }
    void Watch(Advert& ad) {
        ad.onClicked.AddListener([this] { journal.push_back("clicked"); });
        ad.onShown.AddListener([this] { journal.push_back("shown"); });
        ad.onImpression.AddListener([this](const ImpressionData& d) {
            journal.push_back(d.rawData.empty() ? "impression without data" : "impression");
        });
        ad.onDismissed.AddListener([this] { journal.push_back("dismissed"); });
        ad.onFailedToShow.AddListener([this](const AdFailure& f) { journal.push_back("failed to show " + f.ToString()); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    Object* Find(const char* name) { return world.FindByPath(std::string(AdPanel::kCanvasName) + "/" + name); }
    // Clicks the component directly, past input and hit testing. A failed ASSERT leaves only this
    // helper, not the calling test.
    void PressClose() {
        Object* close = Find(AdPanel::kCloseName);
        ASSERT_NE(close, nullptr);
        close->GetComponent<Button>()->Click();
    }
    void Reset() { journal.clear(); }
    using Journal = std::vector<std::string>;
};

TEST_F(AdsFixture, AnInterstitialLoadsShowsAndIsDismissedInOrderFramesAfterEachRequest) {
    interstitials->LoadAd({BuildSettings::InterstitialAdUnit()});
    EXPECT_TRUE(journal.empty());  // never inside the call
    // With loadFrames at 3, two frames must stay silent and the third must answer.
    Frames(2);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, Journal{"loaded"});
    ASSERT_NE(interstitial, nullptr);
    EXPECT_EQ(interstitial->GetState(), Advert::State::Ready);

    Reset();
    interstitial->Show();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(ads.IsShowing());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"shown", "impression"}));
    EXPECT_TRUE(ads.IsShowing());

    // The panel says what it is; it cannot be closed until its countdown has run out.
    Object* title = Find("AdvertTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, "Реклама");
    EXPECT_EQ(ads.Panel().Countdown(), "Закрыть можно через 1 с");
    EXPECT_FALSE(ads.Panel().CloseVisible());
    // The provider itself holds the countdown rule, not just the hidden button, so a direct call
    // during the countdown changes nothing.
    ads.CloseAdvert();
    EXPECT_TRUE(ads.IsShowing());

    Find(AdPanel::kContentName)->GetComponent<Button>()->Click();
    // Four frames of 0.25 s use up the 1 s countdown. Clicking the content above neither closes
    // the advert nor stops the count.
    Frames(4);
    EXPECT_TRUE(ads.Panel().CloseVisible());
    PressClose();
    EXPECT_EQ(journal, (Journal{"shown", "impression", "clicked", "dismissed"}));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(interstitial->GetState(), Advert::State::Finished);
    Frames(1);
    EXPECT_EQ(Find(AdPanel::kContentName), nullptr);  // the panel has gone

    // An advert plays once.
    Reset();
    interstitial->Show();
    Frames(1);
    ASSERT_EQ(journal.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // error text is free to change.
    EXPECT_EQ(journal[0].rfind("failed to show AdError(code=1", 0), 0u) << journal[0];
}

// The scenario runner's `advert` controls: loads answered at once either way, a reward
// paid before the countdown ends, an interstitial dismissed while it still counts down.
TEST_F(AdsFixture, TestControlsAnswerLoadsPayRewardsAndDismissOnCommand) {
    EXPECT_FALSE(ads.AnswerPendingLoads(true));  // nothing to answer
    EXPECT_FALSE(ads.RewardNow());
    EXPECT_FALSE(ads.DismissNow());

    rewardeds->LoadAd({BuildSettings::RewardedAdUnit()});
    // The command only settles the outcome; the notification waits for the next frame, which comes
    // sooner than the usual three.
    ASSERT_TRUE(ads.AnswerPendingLoads(false));  // fills are on, yet this one fails
    EXPECT_TRUE(journal.empty());                // answers still come from the frame
    Frames(1);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].rfind("failed to load", 0), 0u) << journal[0];

    Reset();
    rewardeds->LoadAd({BuildSettings::RewardedAdUnit()});
    ASSERT_TRUE(ads.AnswerPendingLoads(true));
    Frames(1);
    EXPECT_EQ(journal, Journal{"loaded"});
    rewarded->Show();
    Frames(1);
    ASSERT_TRUE(ads.RewardNow());
    Frames(1);
    EXPECT_FALSE(ads.RewardNow());  // paid once
    ASSERT_TRUE(ads.DismissNow());
    EXPECT_EQ(journal, (Journal{"loaded", "shown", "impression", "rewarded", "dismissed"}));

    Reset();
    interstitials->LoadAd({BuildSettings::InterstitialAdUnit()});
    Frames(3);
    interstitial->Show();
    Frames(1);
    ads.CloseAdvert();
    EXPECT_TRUE(ads.IsShowing());  // the player cannot close it yet
    // An interstitial has no reward, so the command refuses even with an advert on screen.
    EXPECT_FALSE(ads.RewardNow());
    ASSERT_TRUE(ads.DismissNow());
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(journal, (Journal{"loaded", "shown", "impression", "dismissed"}));
}

TEST_F(AdsFixture, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        int framesBeforeClose;  // 4 frames of 0.25 s per second; the advert runs 2 s
        Journal expected;
    };
    // Show takes one frame, then the 2 s run needs 8 more: 7 frames reach 1.75 s and pay nothing,
    // 9 reach 2.25 s and pay.
    const std::vector<Case> cases = {
        {"watched to the end", 9, {"loaded", "shown", "impression", "rewarded", "dismissed"}},
        {"closed at once", 0, {"loaded", "shown", "impression", "dismissed"}},
        {"closed a moment before the end", 7, {"loaded", "shown", "impression", "dismissed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        rewardeds->LoadAd({BuildSettings::RewardedAdUnit()});
        Frames(3);
        ASSERT_NE(rewarded, nullptr);
        rewarded->Show();
        Frames(1);
        EXPECT_TRUE(ads.Panel().CloseVisible());  // rewarded adverts can be closed any time
        EXPECT_EQ(ads.Panel().Countdown(), "Награда через 2 с");
        Frames(c.framesBeforeClose);
        PressClose();
        // Twelve frames are 3 s, longer than the whole advert, so a reward still counting after
        // the close would turn up in the journal.
        Frames(12);  // nothing more comes after the close
        EXPECT_EQ(journal, c.expected);
        rewarded->Destroy();
        rewarded.reset();
    }
}

TEST_F(AdsFixture, FailuresComeAsTheirOwnNotificationsOnly) {
    LogCapture log;
    // Both loads below still get their answer within three frames, in the order they were asked.
    ads.SetFill(false);
    interstitials->LoadAd({BuildSettings::InterstitialAdUnit()});
    rewardeds->LoadAd({""});
    Frames(3);
    std::string redacted = BuildSettings::Redacted(BuildSettings::InterstitialAdUnit());
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].rfind("failed to load " + redacted + " ", 0), 0u) << journal[0];
    EXPECT_EQ(journal[0].find(BuildSettings::InterstitialAdUnit()), std::string::npos);
    EXPECT_EQ(journal[1].rfind("failed to load **** ", 0), 0u) << journal[1];
    EXPECT_EQ(interstitial, nullptr);

    Reset();
    ads.SetFill(true);
    // Fill goes back on so that the load succeeds and the failure arises at Show, leaving "loaded"
    // first in the journal and the error second.
    ads.SetFailShow(true);
    interstitials->LoadAd({BuildSettings::InterstitialAdUnit()});
    Frames(3);
    interstitial->Show();
    Frames(1);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1].rfind("failed to show AdError(code=3", 0), 0u) << journal[1];
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(Find(AdPanel::kCloseName), nullptr);

    // The provider itself writes nothing to the log, and never an id.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AdsFixture, OneAdvertAtATimeAndReleasedOnesHearNothing) {
    interstitials->LoadAd({BuildSettings::InterstitialAdUnit()});
    rewardeds->LoadAd({BuildSettings::RewardedAdUnit()});
    Frames(3);
    interstitial->Show();
    rewarded->Show();
    Frames(1);
    // Two loads, then shown and impression for the first advert, then the refusal of the second,
    // make five. The second is turned down, not queued.
    ASSERT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal[2], "shown");
    EXPECT_EQ(journal[3], "impression");
    EXPECT_EQ(journal[4].rfind("failed to show AdError(code=2", 0), 0u) << journal[4];

    // Destroying the advert on screen takes the panel away without a dismissal.
    Reset();
    interstitial->Destroy();
    EXPECT_FALSE(ads.IsShowing());
    Frames(8);
    EXPECT_TRUE(journal.empty());

    // A loader let go before its answer hears nothing (and nothing breaks).
    interstitials->LoadAd({BuildSettings::InterstitialAdUnit()});
    interstitials.reset();
    Frames(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AdsFixture, TheAdvertStaysOnScreenAcrossASceneChange) {
    rewardeds->LoadAd({BuildSettings::RewardedAdUnit()});
    Frames(3);
    rewarded->Show();
    // The first frame shows the advert and the second runs 0.25 s. With the 8 after the scene
    // change that makes 2.25 s, past the 2 s reward, so the close comes after payment.
    Frames(2);
    world.BuildScene("Village", [](World&) {});
    EXPECT_TRUE(ads.IsShowing());
    ASSERT_NE(Find(AdPanel::kCloseName), nullptr);
    Frames(8);
    PressClose();
    EXPECT_EQ(journal, (Journal{"loaded", "shown", "impression", "rewarded", "dismissed"}));
}

TEST(AdPanel, ItCoversTheGameAndItsButtonsArePressedLikeAnyOther) {
    World world;
    world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    AdProvider& ads = world.AddSystem<AdProvider>(Quick());
    Button* game = nullptr;
    int gamePresses = 0;
    world.BuildScene("Village", [&](World& w) {
        game = &UiBuilder::CreateButton(UiBuilder::CreateCanvas(w, "Hud", 100).GetObject(), "Jump", "Прыжок");
        game->onClick.AddListener([&] { ++gamePresses; });
    });
    auto loader = InterstitialAdLoader::Create();
    std::vector<std::string> journal;
    loader->onAdLoaded.AddListener([&](std::shared_ptr<Interstitial> ad) {
        ad->onClicked.AddListener([&] { journal.push_back("clicked"); });
        ad->onDismissed.AddListener([&] { journal.push_back("dismissed"); });
        // Show is called from inside the loaded callback, so the advert loads on the third frame
        // and is up on the fourth, hence the four frames below.
        ad->Show();
    });
    loader->LoadAd({BuildSettings::InterstitialAdUnit()});
    for (int i = 0; i < 4; ++i) world.Frame(kFrame);
    ASSERT_TRUE(ads.IsShowing());

    std::vector<std::string> texts;
    ui.VisibleTexts(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Реклама"), texts.end());
    // Asks what a press at the centre of the game's button would hit; the panel must take it,
    // though the button is still there.
    EXPECT_NE(ui.PressTargetAt(UiSystem::ScreenCenter(*game)), &game->GetObject());

    std::string error;
    EXPECT_FALSE(ui.Click(AdPanel::kCloseName, error));  // hidden during the countdown
    ASSERT_TRUE(ui.Click(AdPanel::kContentName, error)) << error;
    for (int i = 0; i < 4; ++i) world.Frame(kFrame);
    ASSERT_TRUE(ui.Click(AdPanel::kCloseName, error)) << error;
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"clicked", "dismissed"}));
    EXPECT_EQ(gamePresses, 0);
    ASSERT_TRUE(ui.Click("Jump", error)) << error;
    for (int i = 0; i < 2; ++i) world.Frame(kFrame);
    EXPECT_EQ(gamePresses, 1);
}

TEST(AdSettings, TheDataFileChoosesFillFailureAndTimings) {
    struct Case {
        const char* json;
        bool fill, fail;
        int loadFrames;
        float rewardedSeconds;
        bool warns;
    };
    // Each bad value falls back on its own: in the mixed case a string fill, zero frames and
    // negative seconds give the defaults true, 3 and 15. Too large a time is capped, not replaced
    // by the default. The last three cases must log something.
    const Case cases[] = {
        {"{}", true, false, 3, 15, false},
        {R"({"fill": false})", false, false, 3, 15, false},
        {R"({"fail": true, "loadFrames": 10, "rewardedSeconds": 0.5})", true, true, 10, 0.5f, false},
        {R"({"fill": "no", "loadFrames": 0, "rewardedSeconds": -1})", true, false, 3, 15, true},
        {"not json", true, false, 3, 15, true},
        // As a float this would be infinity, and the advert would never pay.
        {R"({"rewardedSeconds": 1e105})", true, false, 3, AdSettings::kMaxSeconds, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        AdSettings s = AdSettings::FromJson(c.json);
        EXPECT_EQ(s.fill, c.fill);
        EXPECT_EQ(s.failShow, c.fail);
        EXPECT_EQ(s.loadFrames, c.loadFrames);
        EXPECT_FLOAT_EQ(s.rewardedSeconds, c.rewardedSeconds);
        EXPECT_EQ(!log.Entries().empty(), c.warns);
    }

    test::TempDir dir;
    Files::SetDataDirectory(dir.Path());
    EXPECT_TRUE(AdSettings::Load().fill);  // no file: defaults
    Files::WriteAllTextAtomic(Files::PathInData(AdSettings::kFileName), R"({"fill": false})");
    // An AdProvider added without settings loads them from the data folder, so the file has to be
    // written first.
    World world;
    EXPECT_FALSE(world.AddSystem<AdProvider>().Settings().fill);
    Files::SetDataDirectory("");
}

}  // namespace
