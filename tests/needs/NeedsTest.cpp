// The needs over time, refills and their ceiling, death, the use button for a held
// consumable, bad saved values and the wipe of a new game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "inventory/DragAndDrop.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "needs/NeedItem.h"
#include "needs/NeedsSystem.h"
#include "needs/SaveWipe.h"
#include "needs/UseNeedItem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "player/TempStore.h"
#include "scenes/village/ItemsCatalogue.h"

namespace kh::test {
namespace {

// A fixed step of 0.02 s makes 600 s exactly 30000 frames. That many small float steps add up to
// some drift, which is why the tests over long spans compare with a tolerance.
constexpr float kFrame = 0.02f;

// Starting amounts, full by default, so a test names only the needs it wants lower.
struct Needs {
    float health = 100, food = 100, water = 100, fatigue = 100;
};

// Each test has its own temporary store and builds its own world, often through Start. The handles
// point into the world of the latest Start and are of no use before it.
class NeedsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Points file access at the folder of the temporary store, so backpack files written by a
        // test stay next to its preferences.
        Files::SetDataDirectory(DataDir());
    }
    void TearDown() override {
        // The world goes first, so whatever its components do while being destroyed still happens
        // with the test's data directory in place.
        world_.reset();
        Files::SetDataDirectory("");
    }
    // Cuts the file name off the store's path: a path of "a/b/c" gives "a/b".
    std::string DataDir() const { return store_.Path().substr(0, store_.Path().rfind('/')); }

    // A scene with the needs, the message panel and a hand holding `held` (none: empty).
    void Start(Needs start, float secondsToEmpty = 600) {
        // Assigning the new world directly would construct it while the old one is still alive;
        // the reset makes sure that the two never overlap.
        world_.reset();
        world_ = std::make_unique<World>();
        world_->BuildScene("Needs", [&](World& w) {
            Object& managers = w.CreateObject("GameManagers");
            needs_ = &managers.AddComponent<NeedsSystem>();
            // One time for all four needs means that each loses 100 / secondsToEmpty per second,
            // which keeps the expected values easy to work out.
            needs_->secondsToEmptyHealth = needs_->secondsToEmptyFood = needs_->secondsToEmptyWater =
                needs_->secondsToEmptyFatigue = secondsToEmpty;
            needs_->healthAmount = start.health;
            needs_->foodAmount = start.food;
            needs_->waterAmount = start.water;
            needs_->fatigueAmount = start.fatigue;
            panel_ = &w.CreateObject("GameOverPanel");
            panel_->SetActive(false);
            needs_->panelGameOver = panel_;
            Object& messagePanel = w.CreateObject("MessagePanel");
            message_ = &w.CreateObject("MessageText", &messagePanel).AddComponent<Text>();
            auto& messages = managers.AddComponent<MessageManager>();
            messages.messagePanel = &messagePanel;
            messages.messageText = message_;
            hold_ = &w.CreateObject("HoldPoint");
            auto& save = managers.AddComponent<TestSave>();
            save.holdTransform = hold_;
            use_ = &managers.AddComponent<UseNeedItem>();
            use_->needSystem = needs_;
            use_->holdTransform = hold_;
            use_->tSave = &save;
            useButton_ = &w.CreateObject("UseButton").AddComponent<Button>();
            w.CreateObject("Caption", &useButton_->GetObject()).AddComponent<Text>();
            putBack_ = &w.CreateObject("PutBackButton").AddComponent<Button>();
            use_->useButton = useButton_;
            use_->removeButton = putBack_;
        });
    }
    void Seconds(float s) {
        // Rounded instead of cut off, because the float quotient can fall just below a whole
        // number and lose a frame.
        for (int i = 0, n = int(std::lround(s / kFrame)); i < n; ++i) world_->Frame(kFrame);
    }
    // A consumable in the hand, as a drag would leave it, and the use button offered.
    Item& Hold(NeedTypes need, int amount) {
        Object& o = world_->CreateObject("Bread", hold_.Get());
        auto& item = o.AddComponent<Item>();
        item.itemType = "Needs";
        item.amountInStack = amount;
        auto& n = o.AddComponent<NeedItem>();
        n.needType = need;
        n.quantityToAdd = 25;
        // The use button is offered in answer to this event, so the item and its need must be
        // complete before it is raised.
        DragAndDrop::itemDragged.Raise();
        return item;
    }

    TempStore store_;
    std::unique_ptr<World> world_;
    Handle<NeedsSystem> needs_;
    Handle<Object> panel_;
    Handle<Object> hold_;
    Handle<Text> message_;
    Handle<UseNeedItem> use_;
    Handle<Button> useButton_;
    Handle<Button> putBack_;
};

TEST_F(NeedsTest, NeedsFallHealthFollowsEveryEmptyNeed) {
    struct Case {
        const char* what;
        Needs start;
        float seconds;
        Needs expected;
    };
    // At 600 s to empty, a need loses 1/6 per second, and health loses 1/6 per second for each
    // need at 0. In the second case three needs have been empty for 30 s: 3 * 30 / 6 = 15, leaving
    // 85. In the third, two empty needs over 60 s cost 20 health, while fatigue falls by 10 to 90.
    const Case cases[] = {
        {"food empties in 600 s", {100, 100, 100, 100}, 600, {100, 0, 0, 0}},
        {"and then stays at 0, health falls once per empty need", {100, 100, 100, 100}, 630, {85, 0, 0, 0}},
        {"two empty needs drain health twice as fast", {100, 0, 0, 100}, 60, {80, 0, 0, 90}},
        {"no empty need, no loss of health", {50, 50, 50, 50}, 60, {50, 40, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved needs take precedence over the starting amounts, so those left by the previous
        // case must go first.
        PreferenceStore::DeleteAll();
        Start(c.start);
        Seconds(c.seconds);
        // Health gets the wider tolerance because it also depends on the moment at which the other
        // needs reach 0.
        EXPECT_NEAR(needs_->HealthAmount(), c.expected.health, 0.2f);
        EXPECT_NEAR(needs_->FoodAmount(), c.expected.food, 0.05f);
        EXPECT_NEAR(needs_->WaterAmount(), c.expected.water, 0.05f);
        EXPECT_NEAR(needs_->FatigueAmount(), c.expected.fatigue, 0.05f);
        // The default of -1 lies outside the range of a need, so a key that was never written
        // cannot pass for a value.
        EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Food", -1), needs_->FoodAmount());
        EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Health", -1), needs_->HealthAmount());
    }
}

TEST_F(NeedsTest, DeathComesTheFrameAfterHealthReachesZeroAndTheAdvertRevives) {
    // Three empty needs take 3 * 0.02 / 6 = 0.01 health per frame, more than the 0.001 left, so
    // the first frame ends at exactly 0 and not below.
    Start({0.001f, 0, 0, 0});
    Seconds(kFrame);  // brings health to 0: saved, still alive
    EXPECT_EQ(PreferenceStore::GetFloat("Health", -1), 0.0f);
    EXPECT_TRUE(needs_->condition);
    EXPECT_FALSE(panel_->ActiveSelf());
    Seconds(kFrame);
    EXPECT_FALSE(needs_->condition);
    EXPECT_TRUE(panel_->ActiveSelf());
    // 42 is a marker: a living system would overwrite it with its own value on the next frame.
    PreferenceStore::SetFloat("Food", 42);
    Seconds(1);  // dead: nothing runs, nothing is written
    EXPECT_EQ(PreferenceStore::GetFloat("Food"), 42.0f);

    // The revival fills all four needs; with health alone the empty ones would start draining it
    // again at once.
    needs_->RewardedAdsSaveGame();
    EXPECT_TRUE(needs_->condition);
    EXPECT_FALSE(panel_->ActiveSelf());
    for (NeedType t : {NeedType::Health, NeedType::Food, NeedType::Water, NeedType::Fatigue})
        EXPECT_EQ(needs_->Amount(t), 100.0f);
}

TEST_F(NeedsTest, RefillsStopAtTheCeilingAndAnUnknownTypeChangesNothing) {
    Start({100, 100, 80, 100});
    // 80 + 30 would be 110, so the refill has to stop at 100.
    needs_->IncreaseNeed(30, NeedType::Water);
    EXPECT_EQ(needs_->WaterAmount(), 100.0f);
    LogCapture log;
    // 7 is no named need type; the call must log it and return without treating it as one of the
    // four.
    needs_->IncreaseNeed(30, static_cast<NeedType>(7));
    EXPECT_TRUE(log.Contains("Unknown need type"));
}

TEST_F(NeedsTest, ANeedAtNinetyRefusesAndJustBelowItIsUsed) {
    struct Case {
        NeedTypes need;
        float value;
        const char* caption;
        const char* refusal;
    };
    // The limit itself already refuses: 90 is turned down and 89.9 is accepted. Food and Health
    // are tried on both sides of it, Water and Fatigue only on the refusing one.
    const Case cases[] = {
        {NeedTypes::Food, 90, "ЕСТЬ", "Я не голодный"},
        {NeedTypes::Water, 95, "ПИТЬ", "Не хочу пить"},
        {NeedTypes::Fatigue, 90, "ПИТЬ", "Я не устал"},
        {NeedTypes::Health, 100, "ЛЕЧИТЬ", "Я чувствую себя хорошо"},
        {NeedTypes::Food, 89.9f, "ЕСТЬ", nullptr},
        {NeedTypes::Health, 89.9f, "ЛЕЧИТЬ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        PreferenceStore::DeleteAll();
        Needs start;
        if (c.need == NeedTypes::Food) start.food = c.value;
        if (c.need == NeedTypes::Water) start.water = c.value;
        if (c.need == NeedTypes::Fatigue) start.fatigue = c.value;
        if (c.need == NeedTypes::Health) start.health = c.value;
        // With 1e9 seconds to empty, a frame takes about 2e-9, far less than a float near 90 can
        // resolve, so the value stays exactly on the limit under test.
        Start(start, 1e9f);
        Seconds(kFrame);
        Item& held = Hold(c.need, 3);
        EXPECT_TRUE(useButton_->GetObject().ActiveSelf());
        EXPECT_EQ(useButton_->Caption()->text, c.caption);
        useButton_->Click();
        // A refusal shows its message and keeps all 3 units. A use takes one unit and adds 25,
        // which from 89.9 is cut to 100.
        if (c.refusal) {
            EXPECT_EQ(message_->text, c.refusal);
            EXPECT_EQ(held.amountInStack, 3);
        } else {
            EXPECT_EQ(held.amountInStack, 2);
            // The accepted cases are only Food and Health, so two branches are enough to pick the
            // need to check.
            EXPECT_EQ(needs_->Amount(c.need == NeedTypes::Food ? NeedType::Food : NeedType::Health), 100.0f);
        }
        EXPECT_EQ(PreferenceStore::GetInt("ItemCount"), held.amountInStack);
    }
}

TEST_F(NeedsTest, AConsumableOfNoKnownNeedIsNotUsed) {
    Start({50, 50, 50, 50}, 1e9f);
    Seconds(kFrame);
    // A need type without a name still gets the button, but with an empty caption; the click logs
    // the problem and uses nothing up.
    Item& held = Hold(static_cast<NeedTypes>(9), 2);
    EXPECT_EQ(useButton_->Caption()->text, "");
    LogCapture log;
    useButton_->Click();
    EXPECT_TRUE(log.Contains("Нет такой потребности"));
    EXPECT_EQ(held.amountInStack, 2);
    EXPECT_EQ(needs_->FoodAmount(), 50.0f);
}

TEST_F(NeedsTest, TheLastUnitEmptiesTheHandAndBothButtons) {
    Start({100, 40, 100, 100}, 1e9f);
    Seconds(kFrame);
    Hold(NeedTypes::Food, 1);
    putBack_->GetObject().SetActive(true);
    // An empty listener gives the put-back button something to lose; without it the count of 0
    // below would hold from the start.
    putBack_->onClick.AddListener([] {});
    useButton_->Click();
    // The used-up item leaves the hand only once a frame has run, so the child count is read after
    // it.
    Seconds(kFrame);
    EXPECT_EQ(hold_->ChildCount(), 0);
    // 40 + 25 = 65: the last unit counts in full before the item goes.
    EXPECT_NEAR(needs_->FoodAmount(), 65, 0.01f);
    for (Button* b : {useButton_.Get(), putBack_.Get()}) {
        EXPECT_FALSE(b->GetObject().ActiveSelf());
        EXPECT_EQ(b->onClick.ListenerCount(), 0);
    }
    EXPECT_EQ(PreferenceStore::GetInt("Bool"), 1);

    LogCapture log;
    // A second use finds the hand empty, reports it and must leave the stored flag as it was.
    use_->UseHeldItem();  // nothing in the hand any more
    EXPECT_EQ(PreferenceStore::GetInt("Bool"), 1);
    EXPECT_TRUE(log.ContainsSubstring("nothing in the hand"));
}

TEST_F(NeedsTest, BadSavedNeedsAreRepairedAndAZeroEmptyingTimeStandsStill) {
    // Four kinds of bad value: infinity and text are not usable numbers and become 100, 150 is cut
    // to 100, and -5 is raised to 0.
    PreferenceStore::SetFloat("Health", std::numeric_limits<float>::infinity());
    PreferenceStore::SetFloat("Food", 150);
    PreferenceStore::SetFloat("Water", -5);
    PreferenceStore::SetString("Fatigue", "много");
    LogCapture log;
    // An emptying time of 0 would mean dividing by zero for the rate; the system logs it and holds
    // the needs still, so the repaired values can be compared exactly after a second.
    Start({}, 0);
    Seconds(1);
    EXPECT_EQ(needs_->HealthAmount(), 100.0f);
    EXPECT_EQ(needs_->FoodAmount(), 100.0f);
    EXPECT_EQ(needs_->WaterAmount(), 0.0f);  // an empty need, but health cannot fall either
    EXPECT_EQ(needs_->FatigueAmount(), 100.0f);
    EXPECT_TRUE(log.ContainsSubstring("\"Health\" is not a number"));
    EXPECT_TRUE(log.ContainsSubstring("\"Water\" = "));
    EXPECT_TRUE(log.ContainsSubstring("secondsToEmptyFood is not above 0"));
}

// --- the wipe of a new game ---

constexpr int kWipeSceneIndex = 91;

// Records what the scene builder sees while it runs, the one moment between the old scene and the
// new one. keysAtBuild starts at 99 so that a builder that never ran cannot look like an empty
// store.
struct WipeProbe {
    int buildCount = 0;
    size_t keysAtBuild = 99;
    std::string fileAtBuild;
};
// At namespace scope because the builder below captures nothing and could not reach a local of the
// test.
WipeProbe probe;

// The wipe must come after the old scene's last write and before the new scene's first read.
// Earlier, the old game would save its values again; later, the new game would start from them.
TEST_F(NeedsTest, StartOverWipesBetweenTheOldSceneAndTheNewOne) {
    const std::string file = DataDir() + "/DataInventory.json";
    // The JSON breaks off in the middle of a key, so the wipe must not depend on being able to
    // parse the file.
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "{\"items\":[{\"id\":0,\"amo"));  // damaged
    PreferenceStore::SetInt("Balance", 1234);
    PreferenceStore::SetInt("SlotsCount", 4);
    SceneRegistry::Register(kWipeSceneIndex, "WipeTest", [](World& w) {
        ++probe.buildCount;
        probe.keysAtBuild = PreferenceStore::Keys().size();
        Files::ReadAllText(Files::PathInData("DataInventory.json"), probe.fileAtBuild);
        Object& managers = w.CreateObject("GameManagers");
        managers.AddComponent<MoneyManager>();
        managers.AddComponent<NeedsSystem>();
    });
    world_ = std::make_unique<World>();
    world_->LoadSceneImmediately(kWipeSceneIndex);
    world_->Frame(kFrame);
    ASSERT_EQ(probe.buildCount, 1);
    // Spending 34 of 1234 makes the old game hold 1200 in memory, a balance that would show up
    // later if it outlived the wipe.
    ASSERT_TRUE(MoneyManager::RemoveMoney(34));  // the old game spends and writes its needs
    // Belongs to the old scene, so it may be used only until the reload has run.
    auto* oldNeeds = world_->FindFirst<NeedsSystem>();
    ASSERT_TRUE(PreferenceStore::HasKey("Food"));

    LogCapture log;
    oldNeeds->StartOver();
    world_->Frame(kFrame);  // the reload happens at the end of this frame
    EXPECT_EQ(probe.buildCount, 2);
    EXPECT_EQ(probe.keysAtBuild, 0u);
    EXPECT_EQ(probe.fileAtBuild, R"({"items":[]})");
    EXPECT_TRUE(log.Contains("Data cleared"));
    // The new game begins with its own 5000, neither the stored 1234 nor the 1200 left after
    // spending.
    EXPECT_EQ(MoneyManager::Balance(), 5000);

    world_->Frame(kFrame);
    EXPECT_NEAR(PreferenceStore::GetFloat("Food", -1), 100.0f, 0.01f);  // the new game's needs
    store_.Restart();  // what a kill now would leave: the wipe was made durable
    EXPECT_FALSE(PreferenceStore::HasKey("Balance"));
    EXPECT_FALSE(PreferenceStore::HasKey("SlotsCount"));
}

TEST_F(NeedsTest, AWipeWithoutABackpackFileOnlySaysSo) {
    PreferenceStore::SetInt("Balance", 1);
    LogCapture log;
    // Without a file the wipe must not create one, but it still has to clear the preferences, and
    // durably, as the restart below shows.
    SaveWipe::WipeAll(DataDir() + "/DataInventory.json");
    EXPECT_TRUE(log.Contains("No data to clear"));
    EXPECT_FALSE(Files::Exists(DataDir() + "/DataInventory.json"));
    store_.Restart();
    EXPECT_TRUE(PreferenceStore::Keys().empty());
}

TEST_F(NeedsTest, TheVillageConsumablesRestoreWhatTheirNamesSay) {
    World world;
    const std::vector<Item*> catalogue = village::BuildItemCatalogue(world);
    struct Case {
        int id;
        NeedTypes need;
        int amount;
    };
    // The ids serve as indices into the catalogue, so the order in which it is built matters to
    // this table.
    const Case consumables[] = {{0, NeedTypes::Food, 25},    {1, NeedTypes::Food, 45},  {2, NeedTypes::Water, 35},
                                {3, NeedTypes::Fatigue, 30}, {4, NeedTypes::Health, 50}, {5, NeedTypes::Food, 8}};
    for (const Case& c : consumables) {
        SCOPED_TRACE(catalogue[size_t(c.id)]->itemName);
        auto* need = catalogue[size_t(c.id)]->GetObject().GetComponent<NeedItem>();
        ASSERT_NE(need, nullptr);
        EXPECT_EQ(need->needType, c.need);
        EXPECT_EQ(need->quantityToAdd, c.amount);
        EXPECT_EQ(catalogue[size_t(c.id)]->itemType, "Needs");
    }
    // From id 6 on nothing may carry a NeedItem, so a consumable added there without an entry in
    // the table makes this fail.
    for (size_t id = 6; id < catalogue.size(); ++id)
        EXPECT_EQ(catalogue[id]->GetObject().GetComponent<NeedItem>(), nullptr) << catalogue[id]->itemName;
}

}  // namespace
}  // namespace kh::test
