// Taking looked-at items into the backpack with the pickup buttons.
#include "BackpackFixture.h"
#include "furnishing/FurnitureItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiFeedback.h"
#include "platform/ui/UiPulse.h"
#include "player/MyObjectTag.h"

namespace kh::test {
namespace {

// Builds on the backpack fixture with items put straight in front of the camera. Tests run some
// frames after placing one before they read the buttons, because what is offered follows from what
// the camera sees.
class PickupTest : public BackpackTest {
protected:
    // An item 2 m straight ahead of the camera.
    Item& InView(int id, int amount) { return Loose(id, amount, camera_->Position() + Vec3{0, 0, 2}); }

    // A placed lamp with its furniture record, as the furniture system leaves it.
    Item& PlacedLamp() {
        // The parts of the record have to agree: id "abc" on the component gives the entry
        // "Furniture_abc" in the key list, and that entry is the prefix of the "_Name" key. The
        // values are only set here; a test that needs them to outlast a kill commits them itself.
        Item& lamp = InView(kLamp, 1);
        lamp.GetObject().GetComponent<FurnitureItem>()->SetUniqueId("abc");
        lamp.GetObject().GetComponent<MyObjectTag>()->objectTag = "Lamp";
        PreferenceStore::SetString("Furniture_Keys", "Furniture_abc");
        PreferenceStore::SetString("Furniture_abc_Name", "Lamp");
        return lamp;
    }
};

// An item without a furniture record brings up the plain pickup button and not the furniture one.
// Taking it moves the object itself: it becomes a child of slot 0 and is made inactive.
TEST_F(PickupTest, LookingAtAnItemOffersPickupAndTheButtonTakesIt) {
    StartGame();
    int added = 0;
    // The lambda holds a reference to the local counter, so it has to be removed before the test
    // returns.
    Inventory::AddedItem.AddStatic(this, [&] { ++added; });
    Item& bolt = InView(kBolt, 3);
    Frames(2);
    ASSERT_TRUE(ui_.pickupButton->GetObject().ActiveSelf());
    EXPECT_FALSE(ui_.pickupFurnitureButton->GetObject().ActiveSelf());
    EXPECT_EQ(ui_.pickupButton->Caption()->text, "ПОДБОР");
    Click("PickupButton");
    Inventory::AddedItem.RemoveStatic(this);

    EXPECT_EQ(Contents(), Slots({{kBolt, 3}}));
    EXPECT_EQ(bolt.GetObject().Parent(), &SlotAt(0).GetObject());
    EXPECT_FALSE(bolt.GetObject().ActiveSelf());
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(ui_.pickupButton->GetObject().ActiveSelf());  // nothing left in view
}

// The counterpart for furniture: only the furniture button shows, and a successful pickup clears
// the tag, the entry in the key list and the piece's own keys. If any record stayed, the lamp
// would exist both in the slot and as a standing piece.
TEST_F(PickupTest, APlacedPieceIsForgottenOnceTheBackpackHasIt) {
    StartGame();
    Item& lamp = PlacedLamp();
    Frames(2);
    ASSERT_TRUE(ui_.pickupFurnitureButton->GetObject().ActiveSelf());
    EXPECT_FALSE(ui_.pickupButton->GetObject().ActiveSelf());
    Click("PickupFurnitureButton");
    EXPECT_EQ(Contents(), Slots({{kLamp, 1}}));
    EXPECT_EQ(lamp.GetObject().GetComponent<MyObjectTag>()->objectTag, "");
    EXPECT_EQ(PreferenceStore::GetString("Furniture_Keys"), "");
    EXPECT_FALSE(PreferenceStore::HasKey("Furniture_abc_Name"));
}

// Clearing the record has to wait for the result of the add. With every slot taken the lamp stays
// unparented in the world, and wiping its record anyway would lose it at the next start.
TEST_F(PickupTest, WithAFullBackpackAPlacedPieceKeepsItsTagAndRecord) {
    StartGame();
    Fill(std::vector<Stack>(kSlotCount, Stack{kKeys, 1}));
    int added = 0;
    Inventory::AddedItem.AddStatic(this, [&] { ++added; });
    Item& lamp = PlacedLamp();
    Frames(2);
    Click("PickupFurnitureButton");
    Inventory::AddedItem.RemoveStatic(this);
    EXPECT_EQ(added, 1);  // raised whether or not there was room
    EXPECT_EQ(lamp.GetObject().Parent(), nullptr);
    EXPECT_EQ(lamp.GetObject().GetComponent<MyObjectTag>()->objectTag, "Lamp");
    EXPECT_EQ(PreferenceStore::GetString("Furniture_Keys"), "Furniture_abc");
    EXPECT_TRUE(PreferenceStore::HasKey("Furniture_abc_Name"));
}

// Runs the same pickup with room and without. The AddedItem event cannot tell the two apart, as it
// is raised in both, so the pulse and the sound must depend on whether the item really went in.
TEST_F(PickupTest, APickupIntoTheBackpackPulsesItsButtonAndSoundsButOneWithoutRoomDoesNot) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full backpack" : "room for it");
        StartGame();
        Object& speaker = GetWorld().CreateObject("Speaker");
        auto& source = speaker.AddComponent<AudioSource>();
        speaker.AddComponent<UiFeedback>();
        auto& button = *ui_.backpackButton->GetObject().GetComponent<RectTransform>();
        // Copied before the click, so the size during the pulse and after it can be compared with
        // the untouched one.
        const Vec2 rest = button.sizeDelta;
        if (full) Fill(std::vector<Stack>(kSlotCount, Stack{kKeys, 1}));
        InView(kBolt, 3);
        Frames(2);
        Click("PickupButton");
        EXPECT_EQ(ui_.backpackPulse->IsPlaying(), !full);
        EXPECT_EQ(source.VoiceCount(), full ? 0 : 1);
        EXPECT_EQ(button.sizeDelta.x > rest.x, !full);
        // Thirty frames are enough for the pulse to finish, and the button must return to exactly
        // its starting size so that repeated pickups do not make it grow.
        Frames(30);
        EXPECT_FALSE(ui_.backpackPulse->IsPlaying());
        EXPECT_EQ(button.sizeDelta, rest);
    }
}

// Kills the pickup at three named moments and adds up lamps in the backpack and furniture records.
// The sum must be 1: 0 + 1 if the pickup did not take, 1 + 0 if it did. A sum of 2 is a duplicated
// lamp and 0 a lost one.
TEST_F(PickupTest, APickedUpPieceIsInTheBackpackOrInTheHouseButNeverInBoth) {
    // Standing pieces are their records: a start places one for each.
    auto records = [] {
        const std::string keys = PreferenceStore::GetString("Furniture_Keys");
        int n = 0;
        // Counts the starts of entries, so it needs no knowledge of the separator: an empty list
        // gives 0 and "Furniture_abc" gives 1.
        for (size_t at = keys.find("Furniture_"); at != std::string::npos;
             at = keys.find("Furniture_", at + 1))
            ++n;
        return n;
    };
    for (const char* moment : {"furniture-taken", "backpack-between", "store-committed"}) {
        KillDuring(
            moment,
            [&] {
                StartGame();
                PlacedLamp();
                PreferenceStore::Save();
                Frames(2);
                // Inside a lambda a fatal check leaves only the lambda, not the whole test.
                ASSERT_TRUE(ui_.pickupFurnitureButton->GetObject().ActiveSelf());
            },
            [&] { Click("PickupFurnitureButton"); }, [&] { EXPECT_EQ(UnitsOf(kLamp) + records(), 1); });
    }
}

// Together with the 2 m used by InView this only brackets the reach: 2 m is offered, 5.5 m is not.
TEST_F(PickupTest, ItemsBeyondReachAreNotOffered) {
    StartGame();
    Loose(kBolt, 1, camera_->Position() + Vec3{0, 0, 5.5f});
    Frames(2);
    EXPECT_FALSE(ui_.pickupButton->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace kh::test
