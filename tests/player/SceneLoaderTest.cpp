/*
 * Follows a scene load from the button press to the switch, along with the advert request, refused
 * targets and addresses, and the cover over a new scene. SetUp only registers the scenes. Loading
 * the menu runs its builder, which fills the fixture's handles, so a test must load the menu
 * before it uses the loader. Stepping frames then carries the load to its end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempStore.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/services/Browser.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/LoadPrewie.h"
#include "player/SceneLoader.h"

using namespace kh;

namespace {

constexpr int kMenu = 700, kTarget = 701;

// Counts the menu's advert requests as the interstitial controller would take them.
class AdvertCounter : public Component {
public:
    KH_COMPONENT(AdvertCounter)
    int shown = 0;
    // The event is static and outlives the scene, so the same pair of object and method is removed
    // on disable. Otherwise it would go on calling a component of a scene that is gone.
    void OnEnable() override { SceneLoader::interstitialRequested.Add(this, &AdvertCounter::Show); }
    void OnDisable() override { SceneLoader::interstitialRequested.Remove(this, &AdvertCounter::Show); }
    void Show() { ++shown; }
};

struct Loading : ::testing::Test {
    test::TempStore store;
    World world;
    Handle<SceneLoader> loader;
    Handle<Image> bar;
    Handle<Text> label;
    Handle<AdvertCounter> adverts;

    void SetUp() override {
        // The builder runs at every load of the menu, so the handles refer to the objects of the
        // latest one.
        SceneRegistry::Register(kMenu, "Menu", [this](World& w) {
            Object& o = w.CreateObject("Menu");
            loader = &o.AddComponent<SceneLoader>();
            bar = &w.CreateObject("LoadingBar", &o).AddComponent<Image>();
            label = &w.CreateObject("ProgressText", &o).AddComponent<Text>();
            loader->loadingImg = bar;
            loader->progressText = label;
            adverts = &o.AddComponent<AdvertCounter>();
        });
        SceneRegistry::Register(kTarget, "Target", [](World& w) { w.CreateObject("There"); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
};

TEST_F(Loading, TheBarIsFullWhenTheLoadIsReadyAndShowsItForAFrame) {
    world.LoadSceneImmediately(kMenu);
    loader->OnClickLoad(kTarget);
    std::vector<std::string> seen;
    // The limit of 20 ends the loop if the load never finishes.
    while (world.ActiveSceneName() == "Menu" && seen.size() < 20) {
        Frames(1);
        // After the switch the label is gone with its scene and the handle is empty, so that last
        // frame adds no text.
        if (label) seen.push_back(label->text);
    }
    // The engine reports 0, 0.3, 0.6, then 0.9 for a whole frame (drawn at its end)
    // before the switch.
    EXPECT_EQ(seen, (std::vector<std::string>{"0%", "33%", "67%", "100%"}));
    EXPECT_EQ(world.ActiveSceneName(), "Target");
    // The texts above fit progress divided by 0.9: 0.3 gives 33% and 0.6 gives 67%. A full 1.0
    // would come out above 1 and is cut to 1, and a negative value is cut to 0.
    EXPECT_FLOAT_EQ(SceneLoader::BarFill(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(SceneLoader::BarFill(-0.5f), 0.0f);
}

TEST_F(Loading, TheMenuAdvertIsShownOnlyToAPlayerWhoHasBeenInTheVillage) {
    struct Case {
        // Empty stands for a key that was never written, which reads as 0. Only exactly 1 asks for
        // the advert; 7 is turned down and logged just as 0 is.
        std::optional<int> adsIndex;
        int shown;
        const char* log;
    } cases[] = {{{}, 0, "ADS_INDEX = 0"}, {0, 0, "ADS_INDEX = 0"}, {1, 1, nullptr}, {7, 0, "ADS_INDEX = 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adsIndex ? std::to_string(*c.adsIndex) : "absent");
        PreferenceStore::DeleteAll();
        if (c.adsIndex) PreferenceStore::SetInt("ADS_INDEX", *c.adsIndex);
        world.LoadSceneImmediately(kMenu);
        LogCapture log;
        loader->OnClickLoad(kTarget);
        loader->OnClickLoad(kTarget);  // a second press while loading does nothing
        EXPECT_EQ(adverts->shown, c.shown);
        if (c.log) {
            // One entry for two presses shows that the second press did not get as far as the
            // advert check.
            EXPECT_EQ(log.Count(c.log), 1u);
        }
        Frames(8);
        EXPECT_EQ(world.ActiveSceneName(), "Target");
    }
}

TEST_F(Loading, AnUnknownSceneOrAnUnsafeAddressIsRefused) {
    world.LoadSceneImmediately(kMenu);
    LogCapture log;
    loader->OnClickLoad(42);
    // Eight frames complete a valid load in the test above, so still being in the menu means that
    // none was begun.
    Frames(8);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    EXPECT_TRUE(log.ContainsSubstring("нет сцены с номером 42"));

    std::vector<std::string> opened;
    // A recorder takes the place of the browser, so an address is listed only if it got through
    // the loader's check.
    Browser::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    loader->ClickUrl("javascript:alert(1)");
    loader->ClickUrl("https://example.org");
    // The recorder refers to a local list, so it must be taken out before the test returns.
    Browser::SetOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));
    EXPECT_TRUE(log.ContainsSubstring("was not opened"));
}

TEST_F(Loading, ThePreviewCoversTheSceneThenSaysReadyThenGoes) {
    Handle<Object> cover;
    Handle<Text> text;
    world.BuildScene("Village", [&](World& w) {
        cover = &w.CreateObject("LoadingCover");
        text = &w.CreateObject("LoadingText").AddComponent<Text>();
        auto& preview = w.CreateObject("Preview").AddComponent<LoadPrewie>();
        preview.image = cover;
        preview.text_msg = text;
        preview.duration = 3;
    });
    Frames(2);
    EXPECT_EQ(text->text, "ЗАГРУЗКА СЦЕНЫ");
    EXPECT_TRUE(cover->ActiveSelf());
    // With the two frames before, this makes 182 frames, or about 3.03 s, just past the duration
    // of 3.
    Frames(60 * 3);
    EXPECT_EQ(text->text, "ГОТОВО");
    EXPECT_FALSE(cover->ActiveSelf());
    // The cover goes first and the ready text outlasts it, to be hidden within the next five
    // seconds.
    EXPECT_TRUE(text->GetObject().ActiveSelf());
    Frames(60 * 5);
    EXPECT_FALSE(text->GetObject().ActiveSelf());
}

}  // namespace
