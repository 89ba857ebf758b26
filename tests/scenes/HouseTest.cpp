/*
 * Checks how building elements are cut around holes, what the house's module table holds, and how
 * the front door acts in a built village. The first two tests work on plain data: SolidParts turns
 * an element into boxes, and Volume and Inside measure them. The door test goes through the whole
 * game instead: its fixture stores a finished house, builds the scene, runs frames and asks the
 * physics what stands in the doorway. The preference store outlives each World, so the fixture
 * clears it before and after every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "furnishing/DoorController.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AdProvider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/ConstructionData.h"
#include "scenes/village/VillageScene.h"

using namespace kh;
using namespace kh::village;

namespace {

float Volume(Vec3 size) {
    return size.x * size.y * size.z;
}

// The comparisons are strict, so a point exactly on a face is outside, and a point on the joint of
// two touching boxes is in neither. Test points must therefore keep off the seams.
bool Inside(const std::vector<ElementBox>& parts, Vec3 point) {
    for (const ElementBox& p : parts) {
        Vec3 d = point - p.centre;
        if (std::abs(d.x) < p.size.x / 2 && std::abs(d.y) < p.size.y / 2 && std::abs(d.z) < p.size.z / 2)
            return true;
    }
    return false;
}

TEST(SolidParts, CutTheHoleOutAndKeepTheRestWhole) {
    // The hole is given in the same space as the centres of the resulting boxes; the element
    // itself sits at the origin here.
    struct Case {
        Vec3 holeAt, holeSize;
        size_t parts;
        float solid;  // volume left
    };
    const Vec3 size{8, 0.6f, 0.2f};
    // The expected volume subtracts only the part of the hole that lies in the element. In the
    // doorway case the hole spans y from -0.8 to -0.2 and the element starts at -0.3, so 0.1 of
    // height is lost and three boxes remain: left, right and above. The pocket touches no face, so
    // it needs a box on each of its six sides.
    const Case cases[] = {
        {{}, {}, 1, Volume(size)},                                            // no hole
        {{-1.5f, 0, 0}, {0.9f, 2, 1}, 2, Volume(size) - 0.9f * 0.6f * 0.2f},  // through the whole layer
        {{-1.5f, -0.5f, 0}, {0.9f, 0.6f, 1}, 3, Volume(size) - 0.9f * 0.1f * 0.2f},  // the top of a doorway
        {{-1.5f, 0, 0}, {0.9f, 0.2f, 0.1f}, 6, Volume(size) - 0.9f * 0.2f * 0.1f},   // a pocket inside
        {{20, 0, 0}, {1, 1, 1}, 1, Volume(size)},                                    // beside the element
    };
    for (const Case& c : cases) {
        ElementSpot spot{{}, size, {}, c.holeAt, c.holeSize};
        std::vector<ElementBox> parts = SolidParts(spot);
        float solid = 0;
        for (const ElementBox& p : parts) solid += Volume(p.size);
        EXPECT_EQ(parts.size(), c.parts) << c.holeAt.x;
        // Overlapping boxes would raise this sum and gaps would lower it, which the number of
        // boxes alone would not show.
        EXPECT_NEAR(solid, c.solid, 1e-4f) << c.holeAt.x;
        // Only holes that really cut the element are probed. With no hole the point is the solid
        // centre, and x = 20 lies beyond the half length of 4.
        if (c.holeSize.x > 0 && c.holeAt.x < 4) {
            EXPECT_FALSE(Inside(parts, c.holeAt));
        }
    }
}

TEST(HouseModules, TheDoorwaysKeepEveryModuleItsElementsAndSaveKey) {
    // Saved progress counts elements by module, so the doorways may cut pieces but never
    // change how many elements a module has or the order of the modules.
    const std::vector<size_t> counts{6, 4, 6, 4, 4, 4, 4, 2, 4, 1, 3, 4, 4, 4, 6, 2, 3, 4};
    const std::vector<ModuleRow> rows = HouseModules();
    // Stops the test on a mismatch, since the loop indexes counts by the row number.
    ASSERT_EQ(rows.size(), counts.size());
    for (size_t m = 0; m < rows.size(); ++m) {
        // Ids count from 1 with two digits: index 8 gives M09 and index 9 gives M10.
        EXPECT_EQ(std::string(rows[m].id), (m < 9 ? "M0" : "M") + std::to_string(m + 1));
        EXPECT_EQ(rows[m].elements.size(), counts[m]) << rows[m].id;
    }
    // A body walks through both doorways; the wall stands above them.
    auto solidAt = [&](int module, Vec3 at) {
        // The boxes are relative to their element, so the point is moved into the element's space
        // first.
        for (const ElementSpot& e : rows[size_t(module)].elements)
            if (Inside(SolidParts(e), at - e.at)) return true;
        return false;
    };
    for (float y : {0.8f, 1.7f, 2.8f}) {
        EXPECT_FALSE(solidAt(3, {kFrontDoorX, y, kNorthWallZ})) << y;
        EXPECT_FALSE(solidAt(7, {kPartitionX, y, kInnerDoorZ})) << y;
    }
    EXPECT_TRUE(solidAt(3, {kFrontDoorX, 3.0f, kNorthWallZ}));
    EXPECT_TRUE(solidAt(3, {kFrontDoorX + 1, 1.7f, kNorthWallZ}));
    EXPECT_TRUE(solidAt(7, {kPartitionX, 1.7f, kInnerDoorZ - 1}));
}

struct FinishedHouse : ::testing::Test {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    AdProvider& ads = world.AddSystem<AdProvider>(AdSettings{});

    void SetUp() override {
        PreferenceStore::DeleteAll();
        // Each module is stored as complete by saving its full element count, so M01 gets 6.
        // Taking the count from the table keeps this true when the table changes.
        for (const ModuleRow& row : HouseModules())
            PreferenceStore::SetInt(std::string("House_") + row.id, int(row.elements.size()));
        PreferenceStore::SetInt("Finish_Home", 18);
        PreferenceStore::SetInt("HomeStatus", 1);
        // The stored progress must be written before this, so that the scene is built and run with
        // it.
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
        Frames(5);
    }
    void TearDown() override { PreferenceStore::DeleteAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // Whether something solid stands in the front doorway, at a walker's waist.
    bool DoorwayBlocked() {
        const Vec3 waist = kHouseCentre + Vec3{kFrontDoorX, kWallBase + 0.9f, kNorthWallZ};
        // Triggers overlap the sphere too but stop nobody, so only other colliders count.
        for (Collider* c : Physics::OverlapSphere(waist, 0.3f))
            if (!c->IsTrigger()) return true;
        return false;
    }
};

TEST_F(FinishedHouse, TheFrontDoorBlocksTheDoorwayWhenShutAndClearsItWhenOpen) {
    Object* door = world.FindByPath("House/Done/M10/FrontDoorFrame/FrontDoor");
    ASSERT_TRUE(door);
    ASSERT_TRUE(door->ActiveInHierarchy());
    EXPECT_FALSE(world.FindByPath("House/Scaffolding"));
    // Checked before the door moves, so that the clear doorway later can be put down to opening
    // it.
    EXPECT_TRUE(DoorwayBlocked());
    auto* controller = door->GetComponent<DoorController>();
    controller->OpenDoor();
    // Sixty frames of 0.02 s give the door 1.2 s to finish its movement before the doorway is
    // probed.
    Frames(60);
    EXPECT_FALSE(controller->isDoorClosed);
    EXPECT_FALSE(DoorwayBlocked());
    controller->CloseDoor();
    Frames(60);
    EXPECT_TRUE(DoorwayBlocked());
}

}  // namespace
