/*
 * Tests both ends of a delivery: loading the car in the loading zone and putting the load down in
 * the unloading zone. The world from CarJobScene.h is extended with a loader and hidden houses, or
 * in the last test with a terrain and an unloading zone. Tests call the zones' enter and exit
 * handlers with the car's collider and let time pass, so the car never has to drive. What counts
 * is the message, the platform's children and which objects are active.
 */
#include <gtest/gtest.h>

#include "jobs/CarJobScene.h"
#include "jobs/Discharge.h"
#include "jobs/LoadIntoCar.h"
#include "platform/base/Log.h"
#include "platform/render/Terrain.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Random.h"
#include "player/TempStore.h"

using namespace kh;
using namespace kh::test;

namespace {

struct DeliveryWorld : CarJobWorld {
    Handle<LoadIntoCar> loader;
    std::vector<Handle<Object>> houses;

    // The loader is added and its fields are filled while the zone is inactive. The zone goes
    // active only after that, so the loader finds its platform, cargo and houses in place.
    void BuildDelivery(int houseCount = 3) {
        BuildJobs(false, [&](World& w) {
            auto& l = loadingZone->AddComponent<LoadIntoCar>();
            l.platform = platform;
            l.cargo = cargoTemplate;
            l.tagCar = "Car_Pickup";
            for (int i = 0; i < houseCount; ++i) {
                Object& h = w.CreateObject("House" + std::to_string(i));
                h.SetActive(false);
                houses.emplace_back(&h);
                l.pointDeparture.emplace_back(&h);
            }
            loadingZone->SetActive(true);
            loader = &l;
        });
    }
    // The houses start hidden, so the number of active ones is the number of destinations chosen
    // so far.
    int ActiveHouses() const {
        int n = 0;
        for (const auto& h : houses) n += h->ActiveSelf() ? 1 : 0;
        return n;
    }
    void CarIn() { loader->OnTriggerEnter(*carCollider); }
    void CarOut() { loader->OnTriggerExit(*carCollider); }
};

}  // namespace

TEST(LoadIntoCar, FiveSecondsInTheZoneLoadTheCarAndMarkOneHouse) {
    DeliveryWorld t;
    t.BuildDelivery();
    t.CarIn();
    EXPECT_EQ(t.Message(), "Загрузка: 5...");
    // The count shows 5 at entry and drops by one each second, so 4.1 s in it reads 1. The load
    // appears after the fifth second.
    t.Seconds(4.1f);
    EXPECT_EQ(t.Message(), "Загрузка: 1...");
    EXPECT_EQ(t.platform->ChildCount(), 0);
    t.Seconds(1.0f);
    ASSERT_EQ(t.platform->ChildCount(), 1);
    EXPECT_EQ(t.platform->GetChild(0)->LocalPosition(), Vec3{});
    EXPECT_EQ(t.Message(), LoadIntoCar::kLoadedMessage);
    EXPECT_EQ(t.ActiveHouses(), 1);
    EXPECT_FALSE(t.loadingZone->ActiveSelf());
}

TEST(LoadIntoCar, LeavingBeforeTheLastWaitEndsGivesNoLoad) {
    DeliveryWorld t;
    t.BuildDelivery();
    t.CarIn();
    t.Seconds(4.1f);
    ASSERT_EQ(t.Message(), "Загрузка: 1...");
    t.CarOut();
    EXPECT_EQ(t.Message(), LoadIntoCar::kCancelledMessage);
    // Goes well past the fifth second, when a countdown that had survived the exit would have
    // loaded the car.
    t.Seconds(3);
    EXPECT_EQ(t.platform->ChildCount(), 0);
    EXPECT_EQ(t.ActiveHouses(), 0);
    EXPECT_TRUE(t.loadingZone->ActiveSelf());
}

TEST(LoadIntoCar, AnEntryDuringTheCountdownStartsNoSecondOne) {
    DeliveryWorld t;
    t.BuildDelivery();
    t.CarIn();
    t.Seconds(2);
    t.CarIn();  // the zone reports the car again while it counts
    t.Seconds(1);
    t.CarOut();  // cancels the one countdown there is
    EXPECT_EQ(t.Message(), LoadIntoCar::kCancelledMessage);
    t.Seconds(0.5f);
    t.CarIn();
    // The last entry came 3.5 s after the first, so 5.6 s have now passed in all. A countdown left
    // from the first entry would have loaded at 5 s, while the new one is 2.1 s old and shows 3.
    // One left from the entry at 2 s would add a second load at 7 s, within the next wait.
    t.Seconds(2.1f);
    EXPECT_EQ(t.platform->ChildCount(), 0) << "no older countdown loads early";
    EXPECT_EQ(t.Message(), "Загрузка: 3...");
    t.Seconds(3);
    EXPECT_EQ(t.platform->ChildCount(), 1);
    EXPECT_EQ(t.ActiveHouses(), 1) << "one destination";
}

TEST(LoadIntoCar, EachHouseIsChosenOnceThenThereAreNoOrders) {
    DeliveryWorld t;
    t.BuildDelivery(3);
    // A fixed seed makes the order of the houses the same on each run.
    Random::Seed(7);
    for (int round = 1; round <= 4; ++round) {
        t.loadingZone->SetActive(true);
        t.CarIn();
        t.Seconds(5.1f);
        // Earlier houses stay marked here, so the count goes 1, 2, 3 and then stays at 3 in the
        // fourth round.
        EXPECT_EQ(t.ActiveHouses(), std::min(round, 3)) << "round " << round;
        t.world.Destroy(t.platform->GetChild(0));  // delivered
        t.Frames(1);
    }
    EXPECT_EQ(t.Message(), LoadIntoCar::kNoOrdersMessage);
}

TEST(Discharge, TheLoadLandsOnTheGroundBehindTheCarKeepingItsTurnAndIsCounted) {
    DeliveryWorld t;
    Handle<Discharge> zone;
    Handle<Object> parent;
    t.BuildJobs(false, [&](World& w) {
        Object& ground = w.CreateObject("Ground");
        // The ground lies at 0.3 instead of 0, so the height checked at the end must come from the
        // terrain.
        ground.SetPosition({-100, 0.3f, -100});
        ground.AddComponent<Terrain>(std::make_shared<TerrainData>(9, Vec3{300, 10, 300}));
        parent = &w.CreateObject("DeliveredLoads");
        Object& z = w.CreateObject("UnloadZone");
        auto& d = z.AddComponent<Discharge>();
        d.platform = t.platform;
        d.tagCar = "Car_Pickup";
        d.loadTrigger = t.loadingZone;
        d.unloadParent = parent;
        zone = &d;
    });
    // With the car turned, a load put down along a fixed world axis would land in the wrong place.
    t.car->SetRotation(Quat::Euler(0, 90, 0));
    Object& load = t.world.Instantiate(*t.cargoTemplate, t.platform.Get());
    load.SetLocalRotation(Quat::Euler(0, 30, 0));
    // The load's own 30 degrees are added to the car's 90. This world rotation must survive the
    // change of parent.
    const Quat turn = load.Rotation();
    const Vec3 p = t.platform->Position(), f = t.platform->Forward();
    // The counter is static, so it is set here to a known value. One delivery must take it from 1
    // to 2.
    Discharge::numberItems = 1;

    // Leaving early keeps the load and the zone.
    zone->OnTriggerEnter(*t.carCollider);
    t.Seconds(2);
    zone->OnTriggerExit(*t.carCollider);
    EXPECT_EQ(t.Message(), Discharge::kLeftMessage);
    // Six seconds after the entry, an uncancelled countdown of five would have finished.
    t.Seconds(4);
    EXPECT_EQ(t.platform->ChildCount(), 1);
    EXPECT_TRUE(zone->GetObject().ActiveSelf());

    zone->OnTriggerEnter(*t.carCollider);
    t.Seconds(4.1f);
    EXPECT_EQ(t.Message(), "Выгрузка: 1...");
    t.Seconds(1);
    ASSERT_EQ(load.Parent(), parent.Get());
    EXPECT_NEAR(load.Position().x, p.x - f.x * 5, 1e-4f);
    EXPECT_NEAR(load.Position().z, p.z - f.z * 5, 1e-4f);
    EXPECT_NEAR(load.Position().y, 0.3f, 1e-4f);
    EXPECT_LT(AngleBetween(load.Rotation(), turn), 0.01f);
    EXPECT_EQ(Discharge::numberItems, 2);
    // The count has to reach the preferences as well as the static field.
    EXPECT_EQ(PreferenceStore::GetInt(Discharge::kUnloadedKey), 2);
    EXPECT_EQ(t.Message(), "Груз успешно выгружен! (Доставок выполнено 2)");
    EXPECT_TRUE(t.loadingZone->ActiveSelf());
    EXPECT_FALSE(zone->GetObject().ActiveSelf());
}
