// Placing furniture: where a held piece may stand, putting it down, and what a start
// rebuilds from the saved records.
#include <limits>
#include <string>

#include "LookScene.h"
#include "furnishing/DoubleClickCanvas.h"
#include "furnishing/FurnitureItem.h"
#include "furnishing/FurnitureSystem.h"
#include "inventory/BackpackFixture.h"
#include "inventory/Hand.h"
#include "inventory/Item.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "player/MyObjectTag.h"

namespace kh::test {
namespace {

// A room: a floor tagged "Floor" 3 m ahead, a wall beyond it, a rug (others may overlap
// it) and a crate on the floor; a chair template, and the furniture system.
class FurnitureTest : public LookScene {
protected:
    // Clears the store so that pieces saved by an earlier test aren't rebuilt in this one's room.
    void SetUp() override {
        LookScene::SetUp();
        PreferenceStore::DeleteAll();
    }
    // Makes a kind of furniture that tests copy into the hand and the system rebuilds from records
    // by name. The surfaces are the tags it may stand on; an empty list allows none.
    FurnitureItem& Template(World& w, const char* name, std::vector<std::string> surfaces) {
        Object& o = w.CreateTemplate(name);
        o.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        // Half the box height, so the piece's origin lies at the middle of its base and can be set
        // straight onto a surface.
        o.GetComponent<BoxCollider>()->center = {0, 0.25f, 0};
        // Trigger and kinematic while it is held, so it neither pushes things nor falls. Putting a
        // chair down is expected to undo both.
        o.GetComponent<BoxCollider>()->SetTrigger(true);
        o.AddComponent<Rigidbody>().SetKinematic(true);
        o.AddComponent<MeshRenderer>(Primitives::Box(), wood);
        o.AddComponent<Item>();
        o.AddComponent<MyObjectTag>();
        auto& piece = o.AddComponent<FurnitureItem>();
        piece.furnitureName = name;
        piece.surfaces = std::move(surfaces);
        piece.defaultMaterial = wood;
        piece.furnitureTag = name;
        return piece;
    }
    // Also serves as a restart: called with records in the store, it brings the saved pieces back.
    // The floor's top is at y 0.1, half its 0.2 thickness, which is why aims at the floor use that
    // height. The wall's near face is at z 5.9.
    void BuildRoom() {
        Build([&](World& w) {
            // A child of the camera, so a held piece follows the view unless the system places it.
            holdPoint = &w.CreateObject("HoldPoint", camera.Get());
            chairKind = &Template(w, "Chair", {"Floor"});
            // A placed chair gets a loose body and may settle a little. The stool is left without
            // this setting, and the record tests, which compare positions closely, use stools.
            chairKind->onRigidBody = true;
            stoolKind = &Template(w, "Stool", {});
            floor = &Box(w, "Floor", {0, 0, 3}, {6, 0.2f, 6});
            floor->SetTag("Floor");
            wall = &Box(w, "Wall", {0, 1.5f, 6}, {6, 3, 0.2f});
            Object& rug = Box(w, "Rug", {-2, 0.12f, 2}, {1, 0.04f, 1});
            rug.AddComponent<FurnitureItem>().resolveCollision = true;
            Box(w, "Crate", {2, 0.5f, 2}, {0.6f, 0.8f, 0.6f});
            Object& body = Box(w, "PlayerBody", {0.6f, 0.5f, 1.9f}, {0.3f, 0.8f, 0.3f});
            body.SetTag("Player");
            placed = &w.CreateObject("PlacedFurniture");
            Object& ui = w.CreateObject("Ui");
            ui.AddComponent<Canvas>();
            put = &ButtonOn(w, ui, "PutFurnitureButton");
            left = &ButtonOn(w, ui, "RotateLeft");
            right = &ButtonOn(w, ui, "RotateRight");
            // The record tests count the rebuilt pieces right after the build, so the parent and
            // the list of kinds have to be set before this builder returns.
            auto& s = w.CreateObject("Furniture").AddComponent<FurnitureSystem>();
            s.materialHold = holdPoint;
            s.putFurnitureButton = put;
            s.leftRotateButton = left;
            s.rightRotateButton = right;
            s.green = green;
            s.red = red;
            s.parent = placed;
            s.furinures = {chairKind, stoolKind};
            system = &s;
        });
    }
    // Starts hidden, so an active button in a test was shown by the furniture system.
    static Button& ButtonOn(World& w, Object& ui, const char* name) {
        Object& o = w.CreateObject(name, &ui);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        o.SetActive(false);
        return b;
    }
    // Goes through the steps of taking a piece: a copy under the hold point, the hand's own
    // bookkeeping, then word to the system, which shows the rotate buttons. Once the piece is put
    // down, use PlacedAt and not this reference.
    Object& TakeIntoHand(const FurnitureItem& kind) {
        Object& copy = world.Instantiate(kind.GetObject(), holdPoint.Get());
        Hand::Take(*copy.GetComponent<Item>(), *holdPoint, {}, {});
        system->OnPieceTaken();
        return copy;
    }
    // Turns the camera to a point in the world and runs one frame, in which the system moves the
    // held piece and judges the spot.
    void Aim(Vec3 at) {
        camera->SetRotation(Quat::LookRotation(at - camera->Position()));
        Frames(1);
    }
    // Comparing the result compares pointers, so a test sees whether it is the very same material
    // object and not one that looks alike.
    const std::shared_ptr<Material>& Tint(const Object& piece) {
        return piece.GetComponent<MeshRenderer>()->SharedMaterial();
    }
    bool PutShown() { return put->GetObject().ActiveSelf(); }
    // Null when fewer pieces are placed, so assert on it before dereferencing.
    Object* PlacedAt(int i) { return placed->ChildCount() > i ? placed->GetChild(i) : nullptr; }

    std::shared_ptr<Material> wood = Material::Create("Wood"), green = Material::Create("Green"),
                              red = Material::Create("Red");
    Handle<Object> holdPoint, floor, wall, placed;
    Handle<FurnitureItem> chairKind, stoolKind;
    Handle<Button> put, left, right;
    Handle<FurnitureSystem> system;
};

TEST_F(FurnitureTest, WhereAHeldPieceMayStand) {
    BuildRoom();
    // The piece reaches at least 0.25 m from the aimed point. At z 5.8 that is 6.05, past the
    // wall's face at 5.9; at x 1.6 it is 1.85, into the crate that begins at 1.7. At x -1.4 it
    // overlaps the rug, which ends at -1.5, and at z 1.6 the body, which begins at 1.75, yet both
    // of those spots are allowed.
    const struct {
        const char* what;
        Vec3 aim;
        bool valid;
    } cases[] = {
        {"open floor", {0, 0.1f, 3}, true},
        {"over the rug's edge, which lets others overlap it", {-1.4f, 0.1f, 2}, true},
        {"against the player's body", {0.6f, 0.1f, 1.6f}, true},
        {"against a wall", {0, 0.1f, 5.8f}, false},
        {"against the crate", {1.6f, 0.1f, 2}, false},
        {"the sky", {0, 8, 3}, false},
        {"the wall's face: not a surface of the chair", {0, 2, 5.9f}, false},
    };
    Object& chair = TakeIntoHand(*chairKind);
    // One chair goes through the rows in order, so button and tint must also hold when two
    // neighbouring rows have the same answer.
    for (const auto& c : cases) {
        Aim(c.aim);
        EXPECT_EQ(PutShown(), c.valid) << c.what;
        EXPECT_EQ(Tint(chair), c.valid ? green : red) << c.what;
    }
    Aim({0, 8, 3});
    // Taken in the hold point's space: a piece left alone turns with the camera, so its world
    // position changes while this one doesn't.
    const Vec3 stays = chair.LocalPosition();
    Aim({0, 9, 3});
    EXPECT_EQ(chair.LocalPosition(), stays) << "a piece aimed at nothing stays where it was";
}

TEST_F(FurnitureTest, APieceAimedSteeplyDownStandsUprightAndSoDoesItsPlacedCopy) {
    // The hold point pitches with the camera; a tilted piece would dig into the boards
    // beside the one it is aimed at.
    BuildRoom();
    Object& chair = TakeIntoHand(*chairKind);
    Aim({0.5f, 0.1f, 1.2f});
    // Compares up directions only, so the piece may face any way but must not lean.
    EXPECT_NEAR((chair.Rotation() * Vec3::Up() - Vec3::Up()).Length(), 0, 1e-4f);
    ASSERT_TRUE(PutShown());
    put->Click();
    Frames(1);
    ASSERT_TRUE(PlacedAt(0));
    EXPECT_NEAR((PlacedAt(0)->Rotation() * Vec3::Up() - Vec3::Up()).Length(), 0, 1e-4f);
}

TEST_F(FurnitureTest, APieceWithNoSurfacesIsNeverValidAndTheTintOnlyChangesOnAChange) {
    BuildRoom();
    Object& stool = TakeIntoHand(*stoolKind);
    Aim({0, 0.1f, 3});
    EXPECT_FALSE(PutShown());
    EXPECT_EQ(Tint(stool), red);
    // Wood serves as a marker. If the system tinted on every frame, the next aim would turn the
    // piece red again.
    stool.GetComponent<MeshRenderer>()->SetSharedMaterial(wood);
    Aim({0.5f, 0.1f, 3.5f});  // still invalid: nothing is tinted again
    EXPECT_EQ(Tint(stool), wood);
}

// The angle is unsigned, so the first half shows the speed but not the direction. The second half
// shows that right undoes left, because an equal time brings the piece back to its start.
TEST_F(FurnitureTest, RotateButtonsTurnThePieceFiftyDegreesASecondLeftPositive) {
    BuildRoom();
    Object& chair = TakeIntoHand(*chairKind);
    EXPECT_TRUE(left->GetObject().ActiveSelf());
    Aim({0, 0.1f, 3});
    const Quat start = chair.Rotation();
    system->isLeftRotateButtonPressed = true;
    Frames(50);
    EXPECT_NEAR(AngleBetween(start, chair.Rotation()), 50, 0.5f);
    // The up direction is unchanged, so the turn is about the piece's own upright axis.
    EXPECT_NEAR((chair.Rotation() * Vec3::Up() - start * Vec3::Up()).Length(), 0, 1e-4f);
    system->isLeftRotateButtonPressed = false;
    system->isRightRotateButtonPressed = true;
    Frames(50);
    EXPECT_NEAR(AngleBetween(start, chair.Rotation()), 0, 0.5f);
    // Giving the piece back hides the buttons and also drops the press still held, which would
    // otherwise be left set for the next piece.
    system->OnPieceReturned();
    EXPECT_FALSE(left->GetObject().ActiveSelf());
    EXPECT_FALSE(system->isRightRotateButtonPressed);
}

// Puts down two chairs, checks what was saved, deletes the first record and rebuilds the room. The
// second chair must return alone, with its old id and place.
TEST_F(FurnitureTest, PlacedPiecesAreSavedAndComeBackWithTheirIds) {
    BuildRoom();
    TakeIntoHand(*chairKind);
    Aim({0, 0.1f, 3});
    ASSERT_TRUE(PutShown());
    put->onClick.Invoke();
    Frames(1);
    TakeIntoHand(*chairKind);
    Aim({-1, 0.1f, 4});
    ASSERT_TRUE(PutShown());
    put->onClick.Invoke();
    Frames(1);

    ASSERT_EQ(placed->ChildCount(), 2);
    // Putting down empties the hand, and with nothing held the button goes away too.
    EXPECT_EQ(holdPoint->ChildCount(), 0);
    EXPECT_FALSE(PutShown());
    const std::string a = PlacedAt(0)->GetComponent<FurnitureItem>()->UniqueId();
    const std::string b = PlacedAt(1)->GetComponent<FurnitureItem>()->UniqueId();
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    // The list joins entries with commas in the order the pieces were placed. Each entry is also
    // the prefix of that piece's own keys, such as its name and position.
    EXPECT_EQ(PreferenceStore::GetString("Furniture_Keys"), "Furniture_" + a + ",Furniture_" + b);
    EXPECT_EQ(PreferenceStore::GetString("Furniture_" + a + "_Name"), "Chair");
    Object& first = *PlacedAt(0);
    // From here on, what sets a placed chair apart from a held one: default layer, its own tag, a
    // solid collider, a moving body, and the plain material in place of the green tint.
    EXPECT_EQ(first.Layer(), 0);
    EXPECT_EQ(first.GetComponent<MyObjectTag>()->objectTag, "Chair");
    EXPECT_FALSE(first.GetComponent<Collider>()->IsTrigger());
    EXPECT_FALSE(first.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(Tint(first), wood);
    // Read from the store and not from the piece, because the loose body may have moved since it
    // was saved.
    const Vec3 savedAt{PreferenceStore::GetFloat("Furniture_" + b + "_PosX"),
                       PreferenceStore::GetFloat("Furniture_" + b + "_PosY"),
                       PreferenceStore::GetFloat("Furniture_" + b + "_PosZ")};

    FurnitureSystem::DeleteFurnitureData(a);
    EXPECT_EQ(PreferenceStore::GetString("Furniture_Keys"), "Furniture_" + b);

    // An empty scene comes between the two rooms. BuildRoom then assigns the handles anew, so the
    // chair counted below can only have come from the store.
    world.BuildScene("again", [](World&) {});
    BuildRoom();
    ASSERT_EQ(placed->ChildCount(), 1);
    EXPECT_EQ(PlacedAt(0)->GetComponent<FurnitureItem>()->UniqueId(), b);
    // A chair is on a loose body: the first frame lets it settle a little.
    EXPECT_NEAR((PlacedAt(0)->Position() - savedAt).Length(), 0, 0.02f) << "back at its saved spot";
}

// One stored key list and the number of pieces a start should make from it. The label also becomes
// part of the test's name, so labels must differ and hold just letters, digits and spaces.
struct Records {
    const char* what;
    const char* keys;
    int pieces;
};

class FurnitureRecords : public FurnitureTest, public ::testing::WithParamInterface<Records> {};

// The records written are the same for each row; the key list alone decides which of them a start
// tries.
TEST_P(FurnitureRecords, AStartPlacesWhatItCanAndKeepsTheRest) {
    const Records& c = GetParam();
    PreferenceStore::SetString("Furniture_Keys", c.keys);
    PreferenceStore::SetString("Furniture_good_Name", "Stool");
    // Sets two of the six pose values. The others are expected to read as 0, which puts the piece
    // at (1, 0, 0), turned 90 degrees.
    PreferenceStore::SetFloat("Furniture_good_PosX", 1);
    PreferenceStore::SetFloat("Furniture_good_RotY", 90);
    PreferenceStore::SetString("Furniture_partial_Name", "Stool");  // no pose at all
    // No kind of this name is in the system's list, so no piece can be made, but the record must
    // survive.
    PreferenceStore::SetString("Furniture_alien_Name", "Piano");
    PreferenceStore::SetString("Furniture_nan_Name", "Stool");
    // Infinity stands in for any value that isn't finite: the piece is refused and its record
    // kept.
    PreferenceStore::SetFloat("Furniture_nan_PosY", std::numeric_limits<float>::infinity());
    BuildRoom();
    EXPECT_EQ(placed->ChildCount(), c.pieces);
    // The list must come back character for character, even with a double entry, stray commas or
    // names that couldn't be placed.
    EXPECT_EQ(PreferenceStore::GetString("Furniture_Keys"), c.keys) << "nothing is forgotten";
    EXPECT_TRUE(PreferenceStore::HasKey("Furniture_alien_Name"));
    EXPECT_TRUE(PreferenceStore::HasKey("Furniture_nan_PosY"));
    for (int i = 0; i < placed->ChildCount(); ++i) {
        const Object& piece = *PlacedAt(i);
        const std::string& id = piece.GetComponent<FurnitureItem>()->UniqueId();
        if (id == "good") {
            EXPECT_NEAR((piece.Position() - Vec3{1, 0, 0}).Length(), 0, 1e-5f);
            EXPECT_NEAR(piece.EulerAngles().y, 90, 1e-3f);
        } else {
            EXPECT_EQ(id, "partial");
            EXPECT_EQ(piece.Position(), Vec3::Zero()) << "a partial record stands at the origin";
        }
    }
}

// In the garbage row the commas leave several empty entries, one entry without a record and one
// good one, so 1 piece. The doubled entry also gives 1, since an id is placed once.
INSTANTIATE_TEST_SUITE_P(
    Keys, FurnitureRecords,
    ::testing::Values(Records{"one", "Furniture_good", 1}, Records{"partial", "Furniture_partial", 1},
                      Records{"unknown name", "Furniture_alien,Furniture_good", 1},
                      Records{"not a number", "Furniture_nan,Furniture_good", 1},
                      Records{"listed twice", "Furniture_good,Furniture_good", 1},
                      Records{"garbage", ",,Furniture_dangling,,Furniture_good,", 1},
                      Records{"empty", "", 0}),
    [](const auto& test) {
        // Test names can't contain spaces, so "listed twice" becomes "listed_twice".
        std::string name = test.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

class DoubleTap : public ::testing::Test {
protected:
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    Handle<Canvas> canvas;

    void SetUp() override {
        input.SetScreenSize(1920, 1080);
        world.BuildScene("taps", [&](World& w) {
            Object& ui = w.CreateObject("Ui");
            canvas = &ui.AddComponent<Canvas>();
            w.CreateObject("Toggle").AddComponent<DoubleClickCanvas>().canvas = canvas;
        });
        // Runs a frame before the first tap, so the toggle is already live when it comes.
        world.Frame(0.02f);
    }
    // A tap in the top-left corner, then `gap` seconds of frames.
    void Tap(float gap) {
        // Press and release take a frame of 0.01 s each, so the gap is the time from this press to
        // the next. A gap of 0.15 is these 2 frames and 13 idle ones; the small margin keeps
        // rounding from adding another.
        input.PointerDown(0, {50, 1030});
        world.Frame(0.01f);
        input.PointerUp(0, {50, 1030});
        world.Frame(0.01f);
        for (float t = 0.02f; t < gap - 1e-4f; t += 0.01f) world.Frame(0.01f);
    }
};

TEST_F(DoubleTap, TwoQuickTapsInTheCornerToggleTheCanvas) {
    // The second tap hides the canvas, the third waits for a partner and the fourth shows it
    // again.
    Tap(0.15f);
    Tap(0.15f);
    EXPECT_FALSE(canvas->drawn);
    Tap(0.15f);  // a third tap starts a new pair
    EXPECT_FALSE(canvas->drawn);
    Tap(0.15f);
    EXPECT_TRUE(canvas->drawn);
    // Comes just 0.15 s after the fourth tap, but that one was used up by its pair. The next tap
    // follows 0.3 s later, too late to pair with this one.
    Tap(0.3f);
    Tap(0.3f);
    EXPECT_TRUE(canvas->drawn) << "too slow";
}

// --- kills in the middle of a put-down, with the real backpack and hand ---

// The test catalogue's lamp, which may stand on a floor 3 m ahead of the backpack
// scene's eye, and the furniture system.
class FurnitureKill : public BackpackTest {
protected:
    void SetUp() override {
        BackpackTest::SetUp();
        // Extra scene content for the backpack fixture. It reads the hold point and the save when
        // it runs, not when it is assigned here, so both have to exist by then.
        moreScene_ = [this](World& w) {
            FurnitureItem& lamp = *Template(kLamp).GetObject().GetComponent<FurnitureItem>();
            lamp.surfaces = {"Floor"};
            Object& floor = w.CreateObject("Floor");
            floor.SetPosition({0, 0, 3});
            floor.AddComponent<BoxCollider>().size = {6, 0.2f, 6};
            floor.SetTag("Floor");
            placed_ = &w.CreateObject("PlacedFurniture");
            Object& ui = w.CreateObject("Ui");
            ui.AddComponent<Canvas>();
            auto button = [&](const char* name) -> Button& {
                Object& o = w.CreateObject(name, &ui);
                o.AddComponent<Image>();
                o.SetActive(false);
                return o.AddComponent<Button>();
            };
            auto& s = w.CreateObject("Furniture").AddComponent<FurnitureSystem>();
            s.materialHold = holdPoint_;
            s.putFurnitureButton = put_ = &button("PutFurnitureButton");
            s.leftRotateButton = &button("RotateLeft");
            s.rightRotateButton = &button("RotateRight");
            s.green = Material::Create("Green");
            s.red = Material::Create("Red");
            s.parent = placed_;
            s.furinures = {&lamp};
            // Furniture and backpack share one save, which is what lets a lamp leave the hand and
            // enter the house together.
            s.tSave = ui_.testSave;
        };
    }
    // Lamps in the backpack, the hand and the house.
    int Lamps() { return UnitsOf(kLamp) + placed_->ChildCount(); }

    Handle<Object> placed_;
    Handle<Button> put_;
};

TEST_F(FurnitureKill, APutDownPieceIsInTheHandOrInTheHouseButNeverNeither) {
    // Points at which the put-down is cut short. At each the sum must be 1: 0 would mean a lost
    // lamp, and 2 one that is both in the hand and in the house.
    for (const char* moment : {"furniture-put", "store-committed", "backpack-between"}) {
        KillDuring(
            moment,
            [&] {
                StartGame();
                Put(0, kLamp, 1);
                // Saved while the lamp is still in the backpack, so the store knows of it before
                // it moves to the hand.
                ui_.save->Save();
                OpenBackpack();
                DragSlotTo(0, *ui_.handArea);
                Click("CloseBackpackButton");
                camera_->SetRotation(Quat::LookRotation(Vec3{0, 0.1f, 3} - camera_->Position()));
                Frames(2);
                // Makes sure the put-down is really on offer; otherwise the click would do nothing
                // and the count would pass for the wrong reason.
                ASSERT_TRUE(put_->GetObject().ActiveSelf());
            },
            [&] {
                put_->Click();
                Frames(2);
            },
            [&] { EXPECT_EQ(Lamps(), 1); });
    }
}

}  // namespace
}  // namespace kh::test
