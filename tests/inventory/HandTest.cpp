// The hand: putting back, the nine keys, and what a restart brings back.
#include <functional>

#include "BackpackFixture.h"
#include "inventory/InventoryInteractionHandler.h"
#include "inventory/ReturnItemTrigger.h"
#include "inventory/TestSave.h"
#include "player/MoneyManager.h"

namespace kh::test {
namespace {

const char* const kHandKeys[] = {"Bool", "ItemID", "ItemCount", "ItemPosX", "ItemPosY",
                                 "ItemPosZ", "ItemRotX", "ItemRotY", "ItemRotZ"};

int HandKeyCount() {
    int n = 0;
    for (const char* key : kHandKeys) n += PreferenceStore::HasKey(key);
    return n;
}

class HandTest : public BackpackTest {
protected:
    // Drags the stack in `slot` into the hand through the open backpack, then closes it.
    Item& TakeIntoHand(int slot) {
        OpenBackpack();
        DragSlotTo(slot, *ui_.handArea);
        Click("CloseBackpackButton");
        EXPECT_NE(Held(), nullptr);
        return *Held();
    }
};

TEST_F(HandTest, PutBackReturnsTheStackAndHidesTheButtons) {
    StartGame();
    int returned = 0;
    InventoryInteractionHandler::returned.AddStatic(this, [&] { ++returned; });
    Put(0, kNail, 4);
    TakeIntoHand(0);
    ui_.useButton->GetObject().SetActive(true);
    ui_.useButton->SetCaption("СЪЕСТЬ");
    Click("PutBackButton");
    InventoryInteractionHandler::returned.RemoveStatic(this);

    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(Contents(), Slots({{kNail, 4}}));
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(ui_.putBackButton->GetObject().ActiveSelf());
    EXPECT_FALSE(ui_.useButton->GetObject().ActiveSelf());
    EXPECT_EQ(ui_.putBackButton->onClick.RuntimeListenerCount(), 0);
    EXPECT_EQ(ui_.useButton->Caption()->text, "");
    EXPECT_EQ(PreferenceStore::GetInt("Bool"), 1);
    EXPECT_EQ(FileText(), R"({"items":[{"id":1,"amount":4,"slotIndex":0}]})");
}

TEST_F(HandTest, PutBackWithoutRoomKeepsTheItemInTheHand) {
    StartGame();
    Put(0, kNail, 4);
    Item& held = TakeIntoHand(0);
    Fill(std::vector<Stack>(kSlotCount, Stack{kKeys, 1}));
    Click("PutBackButton");
    EXPECT_EQ(Held(), &held);
    EXPECT_EQ(Message(), "Недостаточно места в рюкзаке, чтобы вернуть предмет");
    EXPECT_TRUE(ui_.putBackButton->GetObject().ActiveSelf());
}

TEST_F(HandTest, AReturnVolumeGoesThroughTheHandler) {
    StartGame();
    Put(0, kNail, 4);
    TakeIntoHand(0);
    auto& trigger = GetWorld().CreateObject("ShopDoor").AddComponent<ReturnItemTrigger>();
    trigger.Return();
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(Contents(), Slots({{kNail, 4}}));
}

// A return volume and a shop opening on the same step both put the hand back: the stack
// merged away by the first is still under the hold point until the frame ends.
TEST_F(HandTest, TwoReturnsInOneFrameAddTheStackOnce) {
    StartGame();
    Put(0, kNail, 4);
    Put(1, kNail, 2);
    TakeIntoHand(1);
    ui_.hand->RemoveItemFromHand();
    ui_.hand->RemoveItemFromHand();
    EXPECT_EQ(Contents(), Slots({{kNail, 6}}));
    EXPECT_EQ(FileText(), R"({"items":[{"id":1,"amount":6,"slotIndex":0}]})");
    Frames(1);
    EXPECT_EQ(Held(), nullptr);
}

TEST_F(HandTest, AfterARestartTheHeldItemGoesIntoAnEmptySlot) {
    StartGame();
    Put(0, kCoin, 7);
    Put(1, kNail, 4);
    TakeIntoHand(1);
    ASSERT_EQ(HandKeyCount(), 9);
    Restart();
    // Back in the first empty slot; the keys go once the file lists it, one frame on.
    EXPECT_EQ(Contents(), Slots({{kCoin, 7}, {kNail, 4}}));
    EXPECT_EQ(Held(), nullptr);
    Frames(1);
    EXPECT_EQ(FileText(), R"({"items":[{"id":0,"amount":7,"slotIndex":0},{"id":1,"amount":4,"slotIndex":1}]})");
    EXPECT_EQ(HandKeyCount(), 0);
}

TEST_F(HandTest, AKillBeforeTheBackpackSaveLosesNothing) {
    StartGame();
    Put(0, kNail, 4);
    TakeIntoHand(0);
    Restart();  // the item is in slot 0, the file does not list it yet
    ASSERT_EQ(HandKeyCount(), 9);
    Restart();  // killed before the next frame: the keys bring it back again
    EXPECT_EQ(Contents(), Slots({{kNail, 4}}));
    Frames(1);
    EXPECT_EQ(HandKeyCount(), 0);
    Restart();
    EXPECT_EQ(Contents(), Slots({{kNail, 4}}));  // now from the file, once
}

TEST_F(HandTest, WithAFullBackpackTheHeldItemComesBackToTheHand) {
    StartGame();
    Put(0, kNail, 4);
    Item& held = TakeIntoHand(0);
    held.GetObject().SetLocalPosition({0.05f, -0.1f, 0.2f});
    held.GetObject().SetLocalEulerAngles({10, 20, 30});
    ui_.testSave->MyTestSave();
    Fill(std::vector<Stack>(kSlotCount, Stack{kKeys, 1}));
    ui_.save->Save();
    Restart();
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->itemID, kNail);
    EXPECT_EQ(Held()->amountInStack, 4);
    EXPECT_LT(Distance(Held()->GetObject().LocalPosition(), {0.05f, -0.1f, 0.2f}), 1e-5f);
    EXPECT_LT(Distance(Held()->GetObject().LocalEulerAngles(), {10, 20, 30}), 1e-3f);
    EXPECT_TRUE(ui_.putBackButton->GetObject().ActiveSelf());
    Frames(2);
    EXPECT_EQ(HandKeyCount(), 9);
}

TEST_F(HandTest, ALampRestoredIntoTheHandIsSwitchedOff) {
    StartGame();
    Put(0, kLamp, 1);
    TakeIntoHand(0);
    Fill(std::vector<Stack>(kSlotCount, Stack{kKeys, 1}));
    ui_.save->Save();
    Restart();
    ASSERT_NE(Held(), nullptr);
    Object& lamp = Held()->GetObject();
    EXPECT_EQ(lamp.Layer(), kIgnoreRaycastLayer);
    EXPECT_FALSE(lamp.GetChild(0)->ActiveSelf());
    EXPECT_FALSE(lamp.GetComponent<MeshRenderer>()->SharedMaterial()->IsKeywordEnabled("_EMISSION"));
}

TEST_F(HandTest, AnUnknownSavedItemIsKeptButNotRestored) {
    for (const char* key : kHandKeys) PreferenceStore::SetInt(key, 0);
    PreferenceStore::SetInt("ItemID", 42);
    PreferenceStore::SetInt("ItemCount", 1);
    StartGame();
    Frames(2);
    EXPECT_EQ(Contents(), Slots({}));
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(HandKeyCount(), 9);
}

TEST_F(HandTest, ASavedCountBelowOneRestoresNothing) {
    for (int count : {0, -5}) {
        SCOPED_TRACE(count);
        for (const char* key : kHandKeys) PreferenceStore::SetInt(key, 0);
        PreferenceStore::SetInt("ItemID", kNail);
        PreferenceStore::SetInt("ItemCount", count);
        StartGame();
        Frames(2);
        EXPECT_EQ(Contents(), Slots({}));
        EXPECT_EQ(Held(), nullptr);
        EXPECT_EQ(HandKeyCount(), 9);
        world_.reset();
    }
}

TEST_F(HandTest, AnItemThatLeftTheHandIsNotRestored) {
    StartGame();
    Put(0, kNail, 4);
    TakeIntoHand(0);
    ui_.testSave->Returned();  // eaten, planted or placed by another part of the game
    GetWorld().Destroy(Held() ? &Held()->GetObject() : nullptr);
    Restart();
    EXPECT_EQ(Contents(), Slots({}));
    EXPECT_EQ(Held(), nullptr);
}

// --- a kill between the two writes of a move ---

// Each move killed between the store commit and the file write of its every backpack save.
class KillTest : public HandTest {
protected:
    void KillDuring(const std::function<void()>& setUp, const std::function<void()>& move,
                    const std::function<void()>& check) {
        BackpackTest::KillDuring("backpack-between", setUp, move, check);
    }
};

TEST_F(KillTest, DraggingIntoTheHand) {
    KillDuring(
        [&] {
            StartGame();
            Put(0, kNail, 4);
            ui_.save->Save();
            OpenBackpack();
        },
        [&] { DragSlotTo(0, *ui_.handArea); }, [&] { EXPECT_EQ(UnitsOf(kNail), 4); });
}

TEST_F(KillTest, PuttingBack) {
    KillDuring(
        [&] {
            StartGame();
            Put(0, kNail, 4);
            Put(1, kNail, 3);
            TakeIntoHand(1);
        },
        [&] { Click("PutBackButton"); }, [&] { EXPECT_EQ(UnitsOf(kNail), 7); });
}

TEST_F(KillTest, ThrowingIntoTheBinWithSomethingInTheHand) {
    // A thrown stack lies in the world, which is not saved; the held one must stay once.
    KillDuring(
        [&] {
            StartGame();
            Put(0, kBolt, 9);
            Put(1, kNail, 4);
            Fill(std::vector<Stack>(kSlotCount, Stack{kKeys, 1}));
            TakeIntoHand(0);
            OpenBackpack();
        },
        [&] { DragSlotTo(1, *ui_.trashArea); },
        [&] {
            EXPECT_EQ(UnitsOf(kBolt), 9);
            EXPECT_TRUE(UnitsOf(kNail) == 4 || UnitsOf(kNail) == 0) << UnitsOf(kNail);
        });
}

// A purchase and a sale: the balance is committed with the backpack file, so a kill
// before the file lands neither charges for nails the file never got nor pays for nails
// it still holds. Worth: the balance plus 60 a nail.
TEST_F(KillTest, ATradesMoneyGoesWithTheFile) {
    auto worth = [&] {
        return PreferenceStore::GetInt(MoneyManager::kBalanceKey, 5000) + 60 * UnitsOf(kNail);
    };
    auto setUp = [&] {
        StartGame();
        Put(0, kNail, 4);
        ui_.save->Save();
    };
    KillDuring(
        setUp,
        [&] {
            ASSERT_TRUE(MoneyManager::RemoveMoneyWithBackpack(120));
            Backpack().AddItem(Loose(kNail, 2, {0, 1, 2}), nullptr, "purchase");
        },
        [&] { EXPECT_EQ(worth(), 5000 + 240); });
    KillDuring(
        setUp,
        [&] {
            SlotAt(0).StoredItem()->amountInStack -= 3;
            MoneyManager::AddMoneyWithBackpack(180);
            ui_.save->Save();
        },
        [&] { EXPECT_EQ(worth(), 5000 + 240); });
}

TEST_F(KillTest, PuttingTheHeldItemBackAtStart) {
    KillDuring(
        [&] {
            StartGame();
            Put(0, kCoin, 7);
            Put(1, kNail, 4);
            TakeIntoHand(1);
            world_.reset();
            PreferenceStore::Close();
            PreferenceStore::Open(dir_ + "/prefs.db");
        },
        [&] {
            StartGame();
            Frames(2);
        },
        [&] {
            EXPECT_EQ(UnitsOf(kNail), 4);
            EXPECT_EQ(UnitsOf(kCoin), 7);
        });
}

}  // namespace
}  // namespace kh::test
