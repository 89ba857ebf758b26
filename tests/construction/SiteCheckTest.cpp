/*
 * Builds the real village scene in a fresh world and runs the site checker over it, first as
 * authored and then with two faults planted in one module. Faults come back as strings, which the
 * second test searches for fragments.
 */
#include <gtest/gtest.h>

#include "construction/BuildingManager3.h"
#include "construction/SiteCheck.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/TempStore.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

struct SiteOfTheVillage : ::testing::Test {
    test::TempStore store;
    World world;
    void SetUp() override {
        world.AddSystem<PhysicsWorld>();
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
    }
    BuildingManager3& Module(const char* path) {
        // Both lookups are dereferenced unchecked, so the path must name an object that carries a
        // manager.
        return *world.FindByPath(path)->GetComponent<BuildingManager3>();
    }
};

TEST_F(SiteOfTheVillage, TheAuthoredSiteHasNoFaults) {
    EXPECT_EQ(SiteCheck::Faults(world), std::vector<std::string>{});
}

TEST_F(SiteOfTheVillage, AMaterialMismatchAndACycleAreFound) {
    // One changed tag gives two faults: the elements no longer match their module, and the need
    // for blocks drops to 0 while 6 are still sold.
    Module("House/M01").myTag = "Mat_Beam";
    Module("House/M01").dependencies.push_back(Module("House/M02").completedObject);
    const auto faults = SiteCheck::Faults(world);
    auto has = [&](const std::string& part) {
        for (const auto& f : faults)
            if (f.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("module 'House_M01': an element")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("lead back to itself")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("material 'Бетонные блоки': sells 6 but the house needs 0")) << ::testing::PrintToString(faults);
}

}  // namespace
