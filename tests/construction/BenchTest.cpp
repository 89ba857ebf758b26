/*
 * Tests a five-element bench that is built up from whatever hangs under the hand object. Load
 * builds the scene, HoldPlanks puts a stack in the hand, and Install turns the camera to an
 * element, waits for the action button to appear and clicks it. Frames are run between these steps
 * because the tests expect ghosts and buttons to follow the hand and the view within two frames.
 * BenchKill puts the same bench into the backpack scene and cuts installs short, checking that
 * units carried plus elements installed stay at three.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Eye.h"
#include "construction/BuildingManager2.h"
#include "construction/ShowButtonBuilding2.h"
#include "inventory/BackpackFixture.h"
#include "inventory/Item.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/MyObjectTag.h"
#include "player/PlayerSceneResets.h"
#include "player/TempStore.h"

using namespace kh;

namespace {

// Five bench elements stacked ahead of the camera and a stack of planks in the hand.
struct Bench : ::testing::Test {
    // Declared before the world, so it is built first and destroyed last: the temporary store is
    // still there while the world is torn down.
    test::TempStore store;
    World world;
    // Initialised from world, so it has to stay below it in the member order.
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    Handle<Object> camera, hold;
    Handle<Button> action, removeButton;
    Handle<BuildingManager2> bench;
    std::shared_ptr<Material> ghost = Material::Create("Ghost2"), wood = Material::Create("Wood");

    void SetUp() override { RegisterPlayerSceneResets(); }

    // Fills the handles inside the builder, so no test may use camera, hold, action or bench
    // before calling it.
    void Load() {
        world.BuildScene("bench", [&](World& w) {
            Object& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            action = &UiBuilder::CreateButton(canvas, "ActionButton", "");
            // Starts hidden, so that finding it active in Install proves that the scene switched
            // it on.
            action->GetObject().SetActive(false);
            removeButton = &UiBuilder::CreateButton(canvas, "RemoveButton", "");
            test::MakeEye(w, camera, hold);
            Object& b = w.CreateObject("Bench");
            auto& manager = b.AddComponent<BuildingManager2>();
            for (int i = 0; i < 5; ++i) {
                Object& e = w.CreateObject("E", &b);
                // Centres are 0.8 apart and the boxes 0.4 high, which leaves gaps of 0.4. A ray
                // from the eye at height 1 to one element's centre therefore passes clear of its
                // neighbours.
                e.SetPosition({0, 1 + 0.8f * float(i), 2.5f});
                e.AddComponent<MeshRenderer>(Primitives::Box({0.4f, 0.4f, 0.4f}), wood);
                e.AddComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
                e.AddComponent<MyObjectTag>().objectTag = "Plank";
                e.SetActive(false);
                // The order of this list is the order of installation: currentMaterialIndex counts
                // along it, so 3 means that elements 0 to 2 are in place and element 3 is next.
                manager.constructionElements.push_back(&e);
            }
            manager.materialHold = hold;
            manager.transparentMaterial = ghost;
            manager.putMaterialButton = action;
            manager.removeButton = removeButton;
            manager.saveKey = "Bench_Build";
            bench = &manager;
            // The watcher gets the same hand, button and ghost material as the manager. Changing
            // one of these for the manager alone would leave the two working on different objects.
            auto& watcher = w.CreateObject("BuildingButton2").AddComponent<ShowButtonBuilding2>();
            watcher.materialHold = hold;
            watcher.universalButton = action;
            watcher.material = ghost;
        });
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    void HoldPlanks(int count) {
        Object& planks = world.CreateObject("Item_Planks", hold.Get());
        // Both marks matter: the tag is the same for all bench materials in these tests, while
        // objectTag has to equal the one on the elements.
        planks.SetTag("BuildingMaterial2");
        planks.AddComponent<MyObjectTag>().objectTag = "Plank";
        planks.AddComponent<Item>().amountInStack = count;
        Frames(2);
    }
    // Returns false without clicking when the button did not appear, so a test can tell a refused
    // install from a finished one.
    bool Install(int element) {
        // The pitch is the angle from the eye up to the element's centre, turned from radians to
        // degrees; negative looks up. For element 2 it is atan2(1.6, 2.5), about 32.6 degrees, so
        // the camera is set to -32.6.
        camera->SetRotation(Quat::Euler(-std::atan2(0.8f * float(element), 2.5f) * 57.29578f, 0, 0));
        Frames(2);
        if (!action->GetObject().ActiveSelf()) return false;
        action->Click();
        Frames(1);
        return true;
    }
};

TEST_F(Bench, ThreePlanksInstallThreeInARowAndTwoRemain) {
    Load();
    HoldPlanks(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The element has to wear the ghost material before the click and its own wood after it,
        // so both sides of the swap are checked in each round.
        EXPECT_EQ(bench->constructionElements[size_t(i)]->GetComponent<MeshRenderer>()->SharedMaterial(), ghost);
        ASSERT_TRUE(Install(i));
        EXPECT_EQ(bench->constructionElements[size_t(i)]->GetComponent<MeshRenderer>()->SharedMaterial(), wood);
    }
    // The third install uses up the stack of three, and the emptied object has to leave the hand
    // as well.
    EXPECT_EQ(hold->ChildCount(), 0);
    EXPECT_FALSE(removeButton->GetObject().ActiveSelf());
    EXPECT_EQ(bench->currentMaterialIndex, 3);
    EXPECT_FALSE(bench->constructionElements[3]->ActiveSelf());
    // Drops whatever was not yet saved, so the 3 read next must have been written by the installs
    // themselves.
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("Bench_Build"), 3);

    Frames(1);  // the hand is seen empty before the next stack comes
    HoldPlanks(2);
    // The count goes on from 3 with a new stack, so the ghost appears at element 3 and not at the
    // start.
    EXPECT_TRUE(bench->constructionElements[3]->ActiveSelf());
    EXPECT_TRUE(Install(3));
    EXPECT_TRUE(Install(4));
    EXPECT_EQ(PreferenceStore::GetInt("Bench_Build"), 5);
    EXPECT_EQ(hold->ChildCount(), 0);
}

// The stone has the right tag but another objectTag, so element 0 stays hidden. The loose plank
// matches but carries no Item, so there is no amount to take from: the install counts and the
// object stays in the hand.
TEST_F(Bench, ADifferentMaterialShowsNoGhostAndAThingWithoutAnItemInstallsForFree) {
    Load();
    Object& stone = world.CreateObject("Stone", hold.Get());
    stone.SetTag("BuildingMaterial2");
    stone.AddComponent<MyObjectTag>().objectTag = "Stone";
    Frames(2);
    EXPECT_FALSE(bench->constructionElements[0]->ActiveSelf());
    world.Destroy(&stone);
    Frames(2);

    Object& plank = world.CreateObject("LoosePlank", hold.Get());
    plank.SetTag("BuildingMaterial2");
    plank.AddComponent<MyObjectTag>().objectTag = "Plank";
    Frames(2);
    EXPECT_TRUE(Install(0));
    EXPECT_EQ(bench->currentMaterialIndex, 1);
    EXPECT_EQ(hold->ChildCount(), 1);
}

// --- kills in the middle of an install, with the real backpack and hand ---

// The same bench ahead of the backpack scene's eye (at 1.6 m), the test catalogue's nails
// standing in for planks.
class BenchKill : public test::BackpackTest {
protected:
    // The bench is not built here. The lambda is stored in moreScene_, and action_ and bench_ stay
    // empty until it runs.
    void SetUp() override {
        BackpackTest::SetUp();
        RegisterPlayerSceneResets();
        moreScene_ = [this](World& w) {
            // The marks go on the catalogue's template, so that nails reaching the hand through
            // the backpack match the elements' Plank mark.
            Object& nail = Template(test::kNail).GetObject();
            nail.SetTag("BuildingMaterial2");
            nail.AddComponent<MyObjectTag>().objectTag = "Plank";
            Object& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            action_ = &UiBuilder::CreateButton(canvas, "ActionButton", "");
            action_->GetObject().SetActive(false);
            Object& b = w.CreateObject("Bench");
            auto& manager = b.AddComponent<BuildingManager2>();
            for (int i = 0; i < 5; ++i) {
                Object& e = w.CreateObject("E", &b);
                // Heights start at this scene's eye level, 1.6, so element i is again 0.8 * i
                // above the eye and the pitch formula stays the same as in Bench.
                e.SetPosition({0, 1.6f + 0.8f * float(i), 2.5f});
                e.AddComponent<MeshRenderer>(Primitives::Box({0.4f, 0.4f, 0.4f}), wood_);
                e.AddComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
                e.AddComponent<MyObjectTag>().objectTag = "Plank";
                e.SetActive(false);
                manager.constructionElements.push_back(&e);
            }
            manager.materialHold = holdPoint_;
            manager.transparentMaterial = ghost_;
            manager.putMaterialButton = action_;
            // Bench::Load leaves tSave unset; here the manager shares the save object of the
            // backpack interface.
            manager.tSave = ui_.testSave;
            manager.saveKey = "Bench_Build";
            bench_ = &manager;
            auto& watcher = w.CreateObject("BuildingButton2").AddComponent<ShowButtonBuilding2>();
            watcher.materialHold = holdPoint_;
            watcher.universalButton = action_;
            watcher.material = ghost_;
        };
    }
    void Install(int element) {
        camera_->SetRotation(Quat::Euler(-std::atan2(0.8f * float(element), 2.5f) * 57.29578f, 0, 0));
        Frames(2);
        // A failed ASSERT leaves just this helper, so the caller's loop still goes on to the next
        // element.
        ASSERT_TRUE(action_->GetObject().ActiveSelf());
        action_->Click();
        Frames(1);
    }

    std::shared_ptr<Material> ghost_ = Material::Create("Ghost2"), wood_ = Material::Create("Wood");
    Handle<Button> action_;
    Handle<BuildingManager2> bench_;
};

TEST_F(BenchKill, APlankIsInTheBenchOrInTheHandButNeverInBoth) {
    // Two planks of three installed (the hand keeps one), then the last (the hand empties).
    for (const char* moment : {"bench-installed", "store-committed", "backpack-between"}) {
        // The first step prepares the game, the second is the run to be cut off at the named
        // moment, and the third checks the result. With one element installed the sum is 2 + 1; a
        // plank counted twice would give 4, a lost one 2.
        KillDuring(
            moment,
            [&] {
                StartGame();
                Put(0, test::kNail, 3);
                // Saved while the three nails still lie in slot 0, before they are dragged to the
                // hand.
                ui_.save->Save();
                OpenBackpack();
                DragSlotTo(0, *ui_.handArea);
                Click("CloseBackpackButton");
                Frames(2);
            },
            [&] {
                for (int i = 0; i < 3; ++i) Install(i);
            },
            [&] { EXPECT_EQ(UnitsOf(test::kNail) + bench_->currentMaterialIndex, 3); });
    }
}

}  // namespace
