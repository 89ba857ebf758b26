/*
 * Builds the whole village, lets a few frames pass and then reads the objects and component fields
 * that the car jobs will meet; no job is played. The two job triggers are found by type, and from
 * them the test walks to the platform, the loading zone and its unloading points. The bins, the
 * dumpster and the scattered props are looked up by their paths instead.
 */
#include <gtest/gtest.h>

#include "jobs/ActivateTrash.h"
#include "jobs/Discharge.h"
#include "jobs/LoadIntoCar.h"
#include "jobs/TrashWorkTrigger.h"
#include "jobs/WorkCarTrigger.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "player/MyObjectTag.h"
#include "props/ObjectsGenerator.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/GetInCar.h"

using namespace kh;

namespace {

// A null object and one without a tag both give an empty string, so a missing object shows up as a
// mismatch in the comparison and not as a crash.
std::string LabelOf(const Object* o) {
    const auto* tag = o ? o->GetComponent<MyObjectTag>() : nullptr;
    return tag ? tag->objectTag : "";
}

}  // namespace

// What the car jobs rely on the village for: the pickup's own tag on every zone, the platform
// on the pickup's body, the zones hidden until a job shows them, the bins' overflow first.
TEST(VillageCarJobs, TheZonesBinsAndScatterersAreWiredAsTheJobsExpect) {
    PreferenceStore::DeleteAll();
    World world;
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    Village v;
    world.BuildScene("Village", [&](World& w) {
        SceneBuilder b(w);
        v = BuildVillage(b);
    });
    // The checks below see the zones and the scattered copies as the running components leave
    // them, not just as BuildVillage placed them.
    for (int i = 0; i < 3; ++i) world.Frame(0.02f);

    const GetInCar& pickup = *v.cars.pickup;
    auto* delivery = world.FindFirst<WorkCarTrigger>();
    auto* rubbish = world.FindFirst<TrashWorkTrigger>();
    ASSERT_TRUE(delivery && rubbish);
    EXPECT_EQ(delivery->trash.Get(), rubbish);
    EXPECT_EQ(rubbish->workCarTrigger.Get(), delivery);
    EXPECT_EQ(delivery->platform->Parent(), &pickup.GetObject());
    // The platform starts empty: nothing may hang under it before a job has begun.
    EXPECT_EQ(delivery->platform->ChildCount(), 0);

    Object* zone = delivery->triggerLoad.Get();
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->ActiveSelf());
    auto* loader = zone->GetComponent<LoadIntoCar>();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->tagCar, pickup.carTag);
    ASSERT_EQ(loader->pointDeparture.size(), 4u);
    for (const auto& point : loader->pointDeparture) {
        EXPECT_FALSE(point->ActiveSelf()) << point->Name();
        EXPECT_EQ(point->GetComponent<Discharge>()->tagCar, pickup.carTag);
        EXPECT_TRUE(point->Find("MapMarker")) << point->Name();
    }

    Object* bins = world.FindByPath("RubbishBins");
    ASSERT_TRUE(bins);
    ASSERT_EQ(bins->ChildCount(), 6);
    for (int i = 0; i < bins->ChildCount(); ++i) {
        Object* bin = bins->GetChild(i);
        EXPECT_TRUE(bin->GetComponent<ActivateTrash>());
        // Fatal, because GetChild(0) on the next line needs a child to return. The order matters
        // too: the overflow must be child 0, not just one of the children.
        ASSERT_GT(bin->ChildCount(), 0);
        EXPECT_EQ(LabelOf(bin->GetChild(0)), "CanTrash");
    }
    EXPECT_EQ(LabelOf(world.FindByPath("Dumpster")), "Dumpster");
    EXPECT_EQ(LabelOf(rubbish->trashZone.Get()), "TrashZone");

    // Only copies under the scatterers' parents, as many as asked for.
    Object* apples = world.FindByPath("ScatteredApples");
    // The number of copies is not fixed, so both ends of each range are allowed: 12 to 20 apples
    // and 20 to 40 stones.
    Object* stones = world.FindByPath("ScatteredStones");
    ASSERT_TRUE(apples && stones);
    EXPECT_GE(apples->ChildCount(), 12);
    EXPECT_LE(apples->ChildCount(), 20);
    EXPECT_GE(stones->ChildCount(), 20);
    EXPECT_LE(stones->ChildCount(), 40);
    EXPECT_EQ(apples->GetChild(0)->Name(), "Apple_0");
}
