// Drag and drop in the open backpack, by finger on the real interface.
#include "BackpackFixture.h"
#include "inventory/DragAndDrop.h"
#include "inventory/InventoryUIHandler.h"

namespace kh::test {
namespace {

// Expected when the rest of a merge finds no empty slot. It is compared with the whole text of the
// message panel, so it must match to the letter.
constexpr const char* kFull = "Нет места в рюкзаке, нужно что-то выкинуть или использовать!";

// One drag between two slots. `before` and `after` list stacks from slot 0 and may stop early,
// since Slots() pads the result with empty slots to ten. An empty `message` means that the panel
// stays hidden.
struct SlotDragCase {
    const char* name;
    std::vector<Stack> before;
    int from, to;
    std::vector<Stack> after;
    const char* message;
    friend void PrintTo(const SlotDragCase& c, std::ostream* os) { *os << c.name; }
};

class SlotDrag : public BackpackTest, public ::testing::WithParamInterface<SlotDragCase> {};

// Builds the expected file text by hand, so the check does not lean on the game's own writer.
// Empty slots give no record but still count in the index: {{}, {kNail, 8}} becomes
// {"items":[{"id":1,"amount":8,"slotIndex":1}]}.
std::string FileOf(const std::vector<Stack>& stacks) {
    std::string out = R"({"items":[)";
    bool first = true;
    for (size_t i = 0; i < stacks.size(); ++i) {
        if (stacks[i].id == kEmpty) continue;
        if (!first) out += ',';
        first = false;
        out += R"({"id":)" + std::to_string(stacks[i].id) + R"(,"amount":)" + std::to_string(stacks[i].amount) +
               R"(,"slotIndex":)" + std::to_string(i) + "}";
    }
    return out + "]}";
}

// Checks the slots twice. Right after the drag, Contents() passes over items already marked for
// destruction; two frames later they are gone and the result must be the same. The file has to
// match at the first check, so the drag saves the final state and not a step on the way.
TEST_P(SlotDrag, RearrangesAndSavesEveryUnitOnce) {
    const SlotDragCase& c = GetParam();
    StartGame();
    Fill(c.before);
    OpenBackpack();
    std::filesystem::remove(FilePath());  // what follows is the drag's own save
    DragSlot(c.from, c.to);
    EXPECT_EQ(Contents(), Slots(c.after));
    EXPECT_EQ(FileText(), FileOf(Slots(c.after)));
    EXPECT_EQ(Message(), c.message);
    Frames(2);  // the slots' own view agrees once the frame's destructions are done
    EXPECT_EQ(Contents(), Slots(c.after));
    const std::vector<Stack> after = Slots(c.after);
    // StoredItem() is asked separately from the slot's children that Contents() reads; the two
    // must agree on which slots are taken.
    for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(SlotAt(i).StoredItem() != nullptr, after[size_t(i)].id != kEmpty);
}

// Fills the remaining slots with single keys so that none is empty. Nails cannot merge into keys,
// so what is left of a nail merge has nowhere to go.
std::vector<Stack> Crowded(std::vector<Stack> head) {
    head.resize(BackpackTest::kSlotCount, Stack{kKeys, 1});
    return head;
}

// Nails stack to 10. 3 onto 5 gives 8 and empties the origin, but 4 onto a full 10 has nothing to
// add, so the two stacks change places instead. In the crowded case 5 onto 7 moves 3, the other 2
// stay in their own slot, and the player is told that there is no room.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotDrag,
    ::testing::Values(
        SlotDragCase{"MoveToEmpty", {{kNail, 4}}, 0, 3, {{}, {}, {}, {kNail, 4}}, ""},
        SlotDragCase{"SwapKinds", {{kNail, 4}, {kCoin, 9}}, 0, 1, {{kCoin, 9}, {kNail, 4}}, ""},
        SlotDragCase{"SwapOntoAFullStack", {{kNail, 4}, {kNail, 10}}, 0, 1, {{kNail, 10}, {kNail, 4}}, ""},
        SlotDragCase{"MergeFits", {{kNail, 3}, {kNail, 5}}, 0, 1, {{}, {kNail, 8}}, ""},
        // 5 onto 7 of 10: the target fills, 2 go to the first empty slot.
        SlotDragCase{"MergeOverflowsToAnEmptySlot", {{}, {kNail, 7}, {kNail, 5}}, 2, 1,
                     {{kNail, 2}, {kNail, 10}}, ""},
        SlotDragCase{"MergeOverflowsWithNoRoom", Crowded({{kNail, 7}, {kNail, 5}}), 1, 0,
                     Crowded({{kNail, 10}, {kNail, 2}}), kFull},
        SlotDragCase{"ReleaseOverTheOrigin", {{kNail, 4}}, 0, 0, {{kNail, 4}}, ""},
        SlotDragCase{"AnEmptySlotDragsNothing", {{kNail, 4}}, 5, 0, {{kNail, 4}}, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BackpackTest, TheBinThrowsAnItemInFrontOfThePlayer) {
    StartGame();
    // Away from the world's origin and not turned, the player makes the landing point plain: two
    // units ahead along z, from (10, 0, 5) to (10, 0, 7).
    player_->SetPosition({10, 0, 5});
    Item& nail = Put(0, kNail, 4);
    OpenBackpack();
    DragSlotTo(0, *ui_.trashArea);
    EXPECT_EQ(Contents(), Slots({}));
    EXPECT_EQ(FileText(), R"({"items":[]})");
    // `nail` is the very object that lay in the slot. It must itself be set free in the world,
    // without a parent, active, and with a moving body and a solid collider.
    Object& thrown = nail.GetObject();
    EXPECT_EQ(thrown.Parent(), nullptr);
    EXPECT_TRUE(thrown.ActiveInHierarchy());
    EXPECT_LT(Distance(thrown.Position(), Vec3{10, 0, 7}), 1e-4f);
    EXPECT_FALSE(thrown.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(thrown.GetComponent<Collider>()->IsTrigger());
}

// The keys are the one template whose type is Item::kNonRemovable. The refused stack stays in its
// slot and in the file.
TEST_F(BackpackTest, TheBinRefusesNonRemovableItems) {
    StartGame();
    Put(0, kKeys, 1);
    OpenBackpack();
    DragSlotTo(0, *ui_.trashArea);
    EXPECT_EQ(Contents(), Slots({{kKeys, 1}}));
    EXPECT_EQ(Message(), "Этот предмет нельзя выкинуть");
    EXPECT_EQ(FileText(), R"({"items":[{"id":2,"amount":1,"slotIndex":0}]})");
}

TEST_F(BackpackTest, TheHandTakesAnItemAtItsOwnPose) {
    StartGame();
    int dragged = 0;
    // The event is static and outlives this test, while the listener refers to a local counter. It
    // therefore has to be removed before the test returns.
    DragAndDrop::itemDragged.AddStatic(this, [&] { ++dragged; });
    Item& nail = Put(3, kNail, 4);
    OpenBackpack();
    DragSlotTo(3, *ui_.handArea);
    DragAndDrop::itemDragged.RemoveStatic(this);

    ASSERT_EQ(Held(), &nail);
    EXPECT_EQ(dragged, 1);
    Object& held = nail.GetObject();
    EXPECT_TRUE(held.ActiveInHierarchy());
    // These are the positionItem and rotationItem that MakeTemplate() gives each item, measured
    // relative to the hold point.
    EXPECT_LT(Distance(held.LocalPosition(), {0.1f, 0.2f, 0.3f}), 1e-5f);
    EXPECT_LT(Distance(held.LocalEulerAngles(), {0, 90, 0}), 1e-3f);
    EXPECT_EQ(Contents(), Slots({}));
    EXPECT_EQ(FileText(), R"({"items":[]})");
    // The put-back button is offered and the hand is remembered.
    EXPECT_TRUE(ui_.putBackButton->GetObject().ActiveSelf());
    // Reading with a default of -1 tells a key that was never written from a stored 0, which
    // matters for "Bool".
    EXPECT_EQ(PreferenceStore::GetInt("ItemID", -1), kNail);
    EXPECT_EQ(PreferenceStore::GetInt("ItemCount"), 4);
    EXPECT_EQ(PreferenceStore::GetInt("Bool", -1), 0);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("ItemRotY"), 90);
}

TEST_F(BackpackTest, ABusyHandKeepsTheItemInItsSlot) {
    StartGame();
    Item& held = Loose(kCoin, 1, {});
    // The coin is hung under the hold point directly, without a drag, which is enough for the hand
    // to count as taken.
    held.GetObject().SetParent(&HoldPoint(), false);
    Put(0, kNail, 4);
    OpenBackpack();
    DragSlotTo(0, *ui_.handArea);
    EXPECT_EQ(Held(), &held);
    EXPECT_EQ(Contents(), Slots({{kNail, 4}}));
    EXPECT_EQ(Message(), "В руках уже что-то есть");
}

// Build() gives the lamp a glowing material and a "Light" child that starts switched on, so both
// checks see a real change. The layer keeps the look ray from stopping at the lamp held in front
// of the camera.
TEST_F(BackpackTest, ALampInTheHandIsOffAndIgnoredByTheLookRay) {
    StartGame();
    Item& lamp = Put(0, kLamp, 1);
    OpenBackpack();
    DragSlotTo(0, *ui_.handArea);
    ASSERT_EQ(Held(), &lamp);
    Object& object = lamp.GetObject();
    EXPECT_EQ(object.Layer(), kIgnoreRaycastLayer);
    EXPECT_FALSE(object.GetChild(0)->ActiveSelf());
    EXPECT_FALSE(object.GetComponent<MeshRenderer>()->SharedMaterial()->IsKeywordEnabled("_EMISSION"));
}

// The finger stays down between the two halves of this test: the image must carry the slot's
// sprite, partly transparent, to within one unit of the finger, and lose both sprite and colour on
// release.
TEST_F(BackpackTest, TheFollowImageShowsTheDraggedIconUntilRelease) {
    StartGame();
    Put(0, kNail, 4);
    OpenBackpack();
    Image& follow = *ui_.dragAndDrop->followMouseImage;
    const Vec2 from = Centre(SlotAt(0)), to = Centre(SlotAt(4));
    input_->PointerDown(0, from);
    Frames(1);
    input_->PointerMove(0, to);
    Frames(1);
    EXPECT_EQ(follow.sprite, SlotAt(0).GetObject().GetComponent<Image>()->sprite);
    EXPECT_EQ(follow.color, Color(1, 1, 1, 0.6f));
    EXPECT_LT((follow.GetObject().GetComponent<RectTransform>()->ScreenRect().Center() - to).Length(), 1.0f);
    input_->PointerUp(0, to);
    Frames(1);
    EXPECT_EQ(follow.sprite, nullptr);
    EXPECT_EQ(follow.color, Color::Clear());
}

TEST_F(BackpackTest, TouchingASlotShowsWhatItHolds) {
    StartGame();
    Put(0, kNail, 4);
    OpenBackpack();
    // The press alone must fill the panel; the finger is not lifted until after the checks.
    input_->PointerDown(0, Centre(SlotAt(0)));
    Frames(1);
    EXPECT_TRUE(ui_.infoPanel->ActiveSelf());
    EXPECT_EQ(ui_.itemName->text, "Nail");
    EXPECT_EQ(ui_.itemDescription->text, "About Nail");
    input_->PointerUp(0, Centre(SlotAt(0)));
    input_->PointerDown(0, Centre(SlotAt(1)));  // an empty slot clears the panel
    Frames(3);
    EXPECT_FALSE(ui_.infoPanel->ActiveSelf());
    EXPECT_EQ(ui_.itemName->text, "");
}

TEST_F(BackpackTest, NothingIsDraggedWhileTheBackpackIsClosed) {
    StartGame();
    Put(0, kNail, 4);
    // The slots' rectangles still give positions for the finger to cross while the panel is
    // hidden. The missing file afterwards shows that neither the start nor this drag saved.
    DragSlot(0, 3);  // the panel is hidden: its slots are neither drawn nor hit
    EXPECT_EQ(Contents(), Slots({{kNail, 4}}));
    EXPECT_FALSE(Files::Exists(FilePath()));
}

}  // namespace
}  // namespace kh::test
