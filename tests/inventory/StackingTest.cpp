// The stacking rule and the capacity checks on a backpack of ten slots.
#include "BackpackFixture.h"
#include "inventory/RewardItems.h"

namespace kh::test {
namespace {

// Expected only with NoRoom; for the other results the message must be empty.
constexpr const char* kFull = "Нет места в рюкзаке, нужно что-то выкинуть или использовать!";

// One row of the table: the slots before, the stack added, the slots after and the result. An
// empty pair of braces in a list stands for an empty slot.
struct AddCase {
    const char* name;
    std::vector<Stack> before;
    Stack incoming;
    std::vector<Stack> after;
    Inventory::AddResult result;
    // GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
    friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
};

// Ten slots with no empty one: nine hold a single kKeys and the last holds the given stack, which
// is then the only place where more units might fit.
std::vector<Stack> AllFull(Stack last) {
    std::vector<Stack> s(10, Stack{kKeys, 1});
    s.back() = last;
    return s;
}

class AddItemTable : public BackpackTest, public ::testing::WithParamInterface<AddCase> {};

// Checks both the slots and what becomes of the incoming object, which differs by result: Stacked
// dooms it, Stored turns it kinematic and into a trigger, NoRoom leaves it loose.
TEST_P(AddItemTable, StacksThenFillsTheFirstEmptySlot) {
    const AddCase& c = GetParam();
    StartGame();
    Fill(c.before);
    Item& incoming = Loose(c.incoming.id, c.incoming.amount, {0, 0, 3});
    // A handle rather than a reference, because the object may be gone after the frame; Get() then
    // gives null instead of a dangling pointer.
    Handle<Object> object = &incoming.GetObject();

    EXPECT_EQ(Backpack().AddItem(incoming), c.result);
    EXPECT_EQ(Contents(), Slots(c.after));
    if (c.result == Inventory::AddResult::Stacked) {
        // Destruction is only requested by AddItem; the object itself lasts until the frame below
        // has run.
        EXPECT_TRUE(object->IsDestroyRequested());
    } else {
        // Stored: kinematic and a trigger. Left in the world: loose as it was.
        const bool stored = c.result == Inventory::AddResult::Stored;
        EXPECT_EQ(object->GetComponent<Rigidbody>()->IsKinematic(), stored);
        EXPECT_EQ(object->GetComponent<Collider>()->IsTrigger(), stored);
    }
    EXPECT_EQ(Message(), c.result == Inventory::AddResult::NoRoom ? kFull : "");
    Frames(1);
    EXPECT_EQ(object.Get() != nullptr, c.result != Inventory::AddResult::Stacked);
}

// Coins stack to 1000 and nails to 10. In the first row 30 coins meet stacks of 995 and 1000: 5
// top up the first, the second takes none, and the other 25 go to the third slot. In the third row
// 3 nails split 2 and 1 over slots 0 and 2, passing the empty slot between them, since partial
// stacks are filled before an empty slot is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddItemTable,
    ::testing::Values(
        AddCase{"OverflowAcrossStacks", {{kCoin, 995}, {kCoin, 1000}}, {kCoin, 30},
                {{kCoin, 1000}, {kCoin, 1000}, {kCoin, 25}}, Inventory::AddResult::Stored},
        AddCase{"FitsOnAStack", {{kNail, 2}, {kCoin, 5}}, {kCoin, 3}, {{kNail, 2}, {kCoin, 8}},
                Inventory::AddResult::Stacked},
        AddCase{"FillsEveryStackInSlotOrder", {{kNail, 8}, {}, {kNail, 9}}, {kNail, 3},
                {{kNail, 10}, {}, {kNail, 10}}, Inventory::AddResult::Stacked},
        AddCase{"OtherKindsAreLeftAlone", {{kNail, 2}}, {kCoin, 7}, {{kNail, 2}, {kCoin, 7}},
                Inventory::AddResult::Stored},
        // The whole rest goes into one slot, even above maxStackSize.
        AddCase{"RemainderAboveMaxGoesWhole", {{kNail, 10}}, {kNail, 25}, {{kNail, 10}, {kNail, 25}},
                Inventory::AddResult::Stored},
        AddCase{"FullBackpackKeepsThePartialStacking", AllFull({kNail, 8}), {kNail, 5}, AllFull({kNail, 10}),
                Inventory::AddResult::NoRoom}),
    [](const auto& p) { return std::string(p.param.name); });

// NoRoom does not undo the stacking already done: 2 of the 5 nails raise the last stack from 8 to
// 10 and the object keeps 3. Callers must therefore read the amount again after a failed add.
TEST_F(BackpackTest, WithNoRoomTheObjectKeepsTheRestWhereItWas) {
    StartGame();
    Fill(AllFull({kNail, 8}));
    Item& incoming = Loose(kNail, 5, {0, 0, 3});
    Backpack().AddItem(incoming);
    EXPECT_EQ(incoming.amountInStack, 3);
    EXPECT_EQ(incoming.GetObject().Parent(), nullptr);
    EXPECT_EQ(FileText().find("\"amount\":3"), std::string::npos);  // not in the backpack
}

// A hand-over takes a stack and gives rewards in one action: the slot it emptied holds
// the doomed stack until the frame ends, yet must take exactly one new stack at once.
TEST_F(BackpackTest, ASlotEmptiedThisFrameTakesOneNewStack) {
    StartGame();
    Put(0, kNail, 4);
    // The nails are still a child of slot 0 after this, so emptiness cannot be judged by children
    // alone. The coins must get slot 0, and the bolts must then see it as taken and go to slot 1.
    SlotAt(0).RemoveItem();
    Backpack().AddItem(Loose(kCoin, 5, {0, 0, 3}));
    Backpack().AddItem(Loose(kBolt, 3, {0, 0, 3}));
    // Read before any frame runs, so the save must already leave out the doomed nails.
    EXPECT_EQ(FileText(), R"({"items":[{"id":0,"amount":5,"slotIndex":0},{"id":3,"amount":3,"slotIndex":1}]})");
    Frames(1);
    // Two children remain, one of them the coins; a third would mean the old nails had survived.
    EXPECT_EQ(SlotAt(0).GetObject().ChildCount(), 2);
    EXPECT_EQ(Contents(), Slots({{kCoin, 5}, {kBolt, 3}}));
}

// Covers both ways in: the first add fills an empty slot and the second only raises its amount
// from 12 to 15. Neither is followed by an explicit save.
TEST_F(BackpackTest, EveryAddItemSavesTheFile) {
    StartGame();
    Backpack().AddItem(Loose(kBolt, 12, {0, 0, 3}));
    EXPECT_EQ(FileText(), R"({"items":[{"id":3,"amount":12,"slotIndex":0}]})");
    Backpack().AddItem(Loose(kBolt, 3, {0, 0, 3}));
    EXPECT_EQ(FileText(), R"({"items":[{"id":3,"amount":15,"slotIndex":0}]})");
}

struct CapacityCase {
    const char* name;
    std::vector<Stack> before;
    std::vector<Stack> wanted;  // TryAddItems entries
    bool fits;
    friend void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }
};

class TryAddItemsTable : public BackpackTest, public ::testing::WithParamInterface<CapacityCase> {};

// The entries are judged as one list, since separate checks could each claim the same free room.
// Nothing may be moved by asking.
TEST_P(TryAddItemsTable, CountsFreeRoomAndEmptySlots) {
    const CapacityCase& c = GetParam();
    StartGame();
    Fill(c.before);
    std::vector<RewardItems> list;
    for (const Stack& s : c.wanted) list.push_back({&Template(s.id), s.amount});
    EXPECT_EQ(Backpack().TryAddItems(list), c.fits);
    EXPECT_EQ(Contents(), Slots(c.before));  // changes nothing
}

std::vector<Stack> NineFullAnd(Stack last) {
    std::vector<Stack> s(9, Stack{kKeys, 1});
    s.push_back(last);
    return s;
}

// Unlike AddItem, which puts a rest of 25 nails into one slot, this check allows one full stack
// per empty slot: with one slot free 10 nails fit and 11 do not. In the mixed row 5 nails top up
// the existing 5, while the coin and the bolt take a slot each.
INSTANTIATE_TEST_SUITE_P(
    Cases, TryAddItemsTable,
    ::testing::Values(
        // Two entries of one kind share the 10 units of free room: 6 + 4 fit, 6 + 5 need a slot.
        CapacityCase{"SharedRoomFits", NineFullAnd({kCoin, 990}), {{kCoin, 6}, {kCoin, 4}}, true},
        CapacityCase{"SharedRoomOverflows", NineFullAnd({kCoin, 990}), {{kCoin, 6}, {kCoin, 5}}, false},
        CapacityCase{"OneSlotPerMaxStack", NineFullAnd({}), {{kNail, 10}}, true},
        CapacityCase{"TwoSlotsNeeded", NineFullAnd({}), {{kNail, 11}}, false},
        CapacityCase{"KindsNeedTheirOwnSlots", {{kNail, 5}}, {{kNail, 5}, {kCoin, 1}, {kBolt, 1}}, true},
        CapacityCase{"FullStacksGiveNoRoom", std::vector<Stack>(10, Stack{kNail, 10}), {{kNail, 1}}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Checks the limit from both sides. Two empty slots hold 2 × 1000 coins, so 2001 fails; with 999
// coins in one of them the room is 1 + 1000, so 1002 fails.
TEST_F(BackpackTest, HasSpaceForItemCountsRoomThenEmptySlots) {
    StartGame();
    Fill(std::vector<Stack>(8, Stack{kKeys, 1}));  // two empty slots left
    EXPECT_TRUE(Backpack().HasSpaceForItem(Template(kCoin), 2000));
    EXPECT_FALSE(Backpack().HasSpaceForItem(Template(kCoin), 2001));
    Put(8, kCoin, 999);  // one unit of room, one empty slot
    EXPECT_TRUE(Backpack().HasSpaceForItem(Template(kCoin), 1001));
    EXPECT_FALSE(Backpack().HasSpaceForItem(Template(kCoin), 1002));
}

}  // namespace
}  // namespace kh::test
