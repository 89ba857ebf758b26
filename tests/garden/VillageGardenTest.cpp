// The village's garden across a reload of the scene in the same process.
#include <gtest/gtest.h>

#include "garden/GardenItem.h"
#include "garden/GardenItemManager.h"
#include "garden/GardenSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

namespace kh {
namespace {

// Builds the same scene twice in one World and compares what lives on with what is made anew. The
// manager of the first build must still be the instance after the second, while the beds are
// counted again from the new scene.
TEST(VillageGarden, AReloadKeepsOneSeedCatalogueAndBuildsEveryBedAgain) {
    Log::SetQuiet(true);
    PreferenceStore::DeleteAll();
    World world;
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    auto build = [&] {
        world.BuildScene("Village", [](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
            const auto faults = b.Check();
            // gtest evaluates the streamed part only when the check fails, so front() is not
            // reached on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        });
        for (int i = 0; i < 3; ++i) world.Frame(0.02f);
    };
    build();
    Handle<GardenItemManager> first = GardenItemManager::Instance();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->availableGardenItems.size(), 4u);
    build();
    EXPECT_EQ(GardenItemManager::Instance(), first.Get());
    EXPECT_EQ(world.FindAll<GardenItemManager>().size(), 1u);
    // Four again, not eight: the beds of the first build must be gone once the second stands.
    EXPECT_EQ(world.FindAll<GardenSystem>().size(), 4u);
    ASSERT_NE(first->GetGardenItemById(1), nullptr);
    EXPECT_EQ(first->GetGardenItemById(1)->MaturationTime(), 60);
    EXPECT_EQ(GardenSystem::SharingFaults(world), "");
}

}  // namespace
}  // namespace kh
