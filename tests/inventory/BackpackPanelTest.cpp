// The panel itself: opening and closing, the look lock, and the added slots.
#include "BackpackFixture.h"
#include "inventory/AddSlots.h"
#include "player/PlayerController.h"

namespace kh::test {
namespace {

// Sets by hand the state of a finger that was steering the look when the panel came up. Closing
// must drop both the finger id, back to -1, and the leftover input of {5, 5}, or the look could go
// on turning with no finger down.
TEST_F(BackpackTest, OpeningLocksTheLookAndClosingReleasesAStaleFinger) {
    StartGame();
    auto& controller = player_->AddComponent<PlayerController>();
    OpenBackpack();
    EXPECT_TRUE(PlayerController::stopRotate);
    EXPECT_TRUE(Files::Exists(FilePath()));  // every toggle saves
    controller.rightFingerId = 3;  // a look finger tracked when the backpack opened
    controller.lookInput = {5, 5};
    Click("CloseBackpackButton");
    EXPECT_FALSE(ui_.panel->ActiveSelf());
    EXPECT_FALSE(PlayerController::stopRotate);
    EXPECT_EQ(controller.rightFingerId, -1);
    EXPECT_EQ(controller.lookInput, Vec2{});
}

TEST_F(BackpackTest, TheTouchedSlotWithAnItemIsFramedUntilAnEmptyOneIsTouched) {
    StartGame();
    Put(2, kBolt, 5);
    OpenBackpack();
    Image& frame = *ui_.selectedFrame;
    EXPECT_FALSE(frame.Enabled());
    // Press and release happen at one point with no move between them, so this is a touch and not
    // a drag. The frames afterwards let the interface react before the checks.
    auto tap = [&](int slot) {
        const Vec2 at = Centre(SlotAt(slot));
        input_->PointerDown(0, at);
        input_->PointerUp(0, at);
        Frames(2);
    };
    tap(2);
    ASSERT_TRUE(frame.Enabled());
    const Rect framed = frame.GetObject().GetComponent<RectTransform>()->ScreenRect();
    const Rect slot = SlotAt(2).GetObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(framed.Center().x, slot.Center().x, 0.01f);
    EXPECT_NEAR(framed.Center().y, slot.Center().y, 0.01f);
    EXPECT_GT(framed.Width(), slot.Width());
    tap(5);
    EXPECT_FALSE(frame.Enabled()) << "an empty slot clears the info and the frame";
}

// `saved` is written to the store before the start. `expectedAdded` counts only the slots on top
// of the scene's ten.
struct SlotsCase {
    int saved;
    int expectedAdded;
};

class SavedSlots : public BackpackTest, public ::testing::WithParamInterface<SlotsCase> {};

TEST_P(SavedSlots, AreRecreatedAtStartWithinTheLimit) {
    // The count has to be in the store before StartGame(), because the added slots are recreated
    // during the start.
    PreferenceStore::SetInt("SlotsCount", GetParam().saved);
    StartGame();
    const int added = GetParam().expectedAdded;
    EXPECT_EQ(ui_.addSlots->currentSlots, added);
    EXPECT_EQ(int(Backpack().slots.size()), kSlotCount + added);
    EXPECT_EQ(ui_.addSlotButton->GetObject().ActiveSelf(), added < AddSlots::MaxSlots);
    Object& grid = *ui_.addSlots->slotsParent;
    // The add button sits in the same grid as the slots and must stay its last child, behind the
    // recreated ones.
    EXPECT_EQ(grid.GetChild(grid.ChildCount() - 1), &ui_.addSlotButton->GetObject());
}

// A count past the limit is cut to it and a negative one counts as none: 99 gives 15 added slots,
// so 25 in all, and -4 leaves the scene's 10.
INSTANTIATE_TEST_SUITE_P(Counts, SavedSlots,
                         ::testing::Values(SlotsCase{0, 0}, SlotsCase{3, 3}, SlotsCase{15, 15}, SlotsCase{99, 15},
                                           SlotsCase{-4, 0}));

TEST_F(BackpackTest, AnAddedSlotHoldsSavesAndLoadsLikeTheOthers) {
    // With 14 saved, one click reaches the limit of 15, which makes 10 + 15 = 25 slots with
    // indexes 0 to 24.
    PreferenceStore::SetInt("SlotsCount", 14);
    StartGame();
    OpenBackpack();
    Click("AddSlotButton");
    EXPECT_EQ(PreferenceStore::GetInt("SlotsCount"), 15);
    EXPECT_FALSE(ui_.addSlotButton->GetObject().ActiveSelf());  // the limit is reached
    ASSERT_EQ(int(Backpack().slots.size()), 25);
    // Keys go into slots 0 to 23. They have another id than the nails, so the nails cannot merge
    // into them and must take slot 24.
    Fill(std::vector<Stack>(24, Stack{kKeys, 1}));
    Backpack().AddItem(Loose(kNail, 6, {}));  // the newest slot is the only empty one
    EXPECT_EQ(Contents().back(), (Stack{kNail, 6}));
    // Nothing here calls Save(): the record must reach the file through AddItem itself.
    EXPECT_NE(FileText().find(R"({"id":1,"amount":6,"slotIndex":24})"), std::string::npos);
    Restart();
    EXPECT_EQ(Contents().back(), (Stack{kNail, 6}));
}

}  // namespace
}  // namespace kh::test
