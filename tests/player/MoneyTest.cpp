/*
 * Checks the balance from two sides: what the manager and its label show, and what the preference
 * store holds. A scene takes its balance from the store, so tests write the keys before calling
 * Load, which builds the scene and runs one frame. Restarting the store keeps only flushed values
 * and so tells a saved change from one held in memory.
 */
#include <gtest/gtest.h>

#include "ManagerScene.h"
#include "TempStore.h"
#include "player/PlayerSceneResets.h"
#include "player/TempScriptGetMonay.h"

using namespace kh;

namespace {

struct Money : ::testing::Test {
    test::TempStore store;
    World world;
    test::ManagerScene scene;

    void Load(bool withOldHomeConversion = false) {
        world.BuildScene("t", [&](World& w) {
            scene.Build(w);
            if (withOldHomeConversion) w.CreateObject("OldHome").AddComponent<TempScriptGetMonay>();
        });
        world.Frame(0.02f);
    }
};

TEST_F(Money, ANewGameShowsTheStartingMoneyAndWritesNothingUntilAChange) {
    Load();
    EXPECT_EQ(MoneyManager::Balance(), 5000);
    EXPECT_EQ(scene.balanceText->text, "5000 ₽");
    EXPECT_FALSE(PreferenceStore::HasKey("Balance"));
}

TEST_F(Money, EveryChangeIsFlushedAndTheLabelHasNoDigitGrouping) {
    Load();
    MoneyManager::AddMoney(40000);
    EXPECT_EQ(scene.balanceText->text, "45000 ₽");
    // AddMoney has to flush by itself, as nothing else here saves before the restart.
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 45000);
    Load();
    EXPECT_EQ(MoneyManager::Balance(), 45000);
}

TEST_F(Money, RemoveMoneyPaysOnlyWhatTheBalanceCovers) {
    struct Case {
        int balance, amount;
        bool paid;
        int after;
        const char* message;  // empty: none
    };
    // An amount equal to the balance is still paid and leaves 0. One of 1200 against 1000 is
    // refused, and the message names the gap of 200.
    const Case cases[] = {
        {1000, 1000, true, 0, ""},
        {1000, 1200, false, 1000, "У меня недостаточно денег (Не хватает 200)"},
        {0, 1, false, 0, "У меня недостаточно денег (Не хватает 1)"},
    };
    for (const Case& c : cases) {
        PreferenceStore::SetInt("Balance", c.balance);
        Load();
        // The manager has already read the balance. With the key removed, finding it again later
        // means that RemoveMoney wrote it.
        PreferenceStore::DeleteKey("Balance");
        PreferenceStore::Save();
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.amount));
        EXPECT_EQ(MoneyManager::RemoveMoney(c.amount), c.paid);
        EXPECT_EQ(MoneyManager::Balance(), c.after);
        // A refusal writes nothing.
        EXPECT_EQ(PreferenceStore::HasKey("Balance"), c.paid);
        EXPECT_EQ(scene.MessageShown(), !c.paid);
        if (!c.paid) {
            EXPECT_EQ(scene.Message(), c.message);
        }
    }
}

TEST_F(Money, TheRefusalStaysForThreeSeconds) {
    Load();
    MoneyManager::RemoveMoney(6000);
    // 145 frames of 0.02 s make 2.9 s, just inside the three seconds; ten more make 3.1 s, just
    // past them.
    for (int i = 0; i < 145; ++i) world.Frame(0.02f);
    EXPECT_TRUE(scene.MessageShown());
    for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    EXPECT_FALSE(scene.MessageShown());
}

TEST_F(Money, TheAdvertRewardPaysFiveHundred) {
    Load();
    ASSERT_TRUE(AddMoney::S);
    // The reward comes on top of the starting 5000.
    AddMoney::S->onClickAddMoney();
    EXPECT_EQ(MoneyManager::Balance(), 5500);
}

TEST_F(Money, TheOldHomeValuePaysOnceFromAHundredOn) {
    struct Case {
        int sHome;
        int balance;
        bool keyStays;
    };
    // 99 lies just under the threshold and leaves the key in place. 100 and 250 both pay a flat
    // 40000 on top of 5000, so the stored value decides whether to pay, not how much.
    const Case cases[] = {{99, 5000, true}, {100, 45000, false}, {250, 45000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sHome);
        // Clears the balance left by the previous case, so each one begins from 5000.
        PreferenceStore::DeleteAll();
        PreferenceStore::SetInt("sHome", c.sHome);
        PreferenceStore::Save();
        Load(true);
        EXPECT_EQ(MoneyManager::Balance(), c.balance);
        EXPECT_EQ(PreferenceStore::HasKey("sHome"), c.keyStays);
        if (!c.keyStays) {
            EXPECT_EQ(scene.Message(), "Были зачислены деньги 40.000 за старый дом");
        }
        // Both the payment and the deleted key reached the disk: a restart pays nothing more.
        store.Restart();
        Load(true);
        EXPECT_EQ(MoneyManager::Balance(), c.balance);
    }
}

TEST_F(Money, MoneyBeforeTheManagerWokeStartsFromTheStoredBalance) {
    // A scene without a MoneyManager (the menu), or a start step that runs before it.
    RegisterPlayerSceneResets();
    PreferenceStore::SetInt("Balance", 7000);
    PreferenceStore::Save();
    world.BuildScene("menu", [](World& w) { w.CreateObject("Nothing"); });
    EXPECT_EQ(MoneyManager::Balance(), 7000);
    MoneyManager::AddMoney(100);
    // The balance is 7100 by now, so 8000 is refused and the stored value stays as it was.
    EXPECT_FALSE(MoneyManager::RemoveMoney(8000));
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 7100);

    // The next scene reads the store again rather than the balance of the last one.
    PreferenceStore::SetInt("Balance", 300);
    world.BuildScene("menu", [](World& w) { w.CreateObject("Nothing"); });
    // A balance carried over from the last scene would make 7101 here; a fresh read gives 300 + 1.
    MoneyManager::AddMoney(1);
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 301);
}

}  // namespace
