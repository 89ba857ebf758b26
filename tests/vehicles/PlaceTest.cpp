/*
 * Checks where the car stands after a scene starts and after a paid evacuation. Stored values go
 * in before BuildCar, which brings up the scene that reads them; the resulting pose is then
 * compared with the saved place or with kCarPlace. The evacuation test carries one balance through
 * three clicks, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CarScene.h"
#include "platform/storage/PreferenceStore.h"
#include "player/MoneyManager.h"
#include "player/TempStore.h"

using namespace kh;

namespace {

struct Place : ::testing::Test {
    test::TempStore store;
    test::CarWorld car;

    // Keys and values are paired by index, so the two arrays must keep the same order.
    void SavePose(Vec3 p, Vec3 r) {
        const char* keys[] = {"Test_CarPositionX", "Test_CarPositionY", "Test_CarPositionZ",
                              "Test_CarRotationX", "Test_CarRotationY", "Test_CarRotationZ"};
        const float values[] = {p.x, p.y, p.z, r.x, r.y, r.z};
        for (int i = 0; i < 6; ++i) PreferenceStore::SetFloat(keys[i], values[i]);
    }
    float Distance(Vec3 to) const { return (car.car->Position() - to).Length(); }
};

TEST_F(Place, ASavedPoseComesBackAndABadOneFallsBackToTheDefault) {
    struct Case {
        const char* what;
        Vec3 position;
        bool believed;
    };
    // Each bad row spoils a single coordinate of an otherwise acceptable place, so one failed
    // check is enough to reject the whole pose.
    const Case cases[] = {
        {"inside the world", {20, 0.6f, 30}, true},
        {"infinite", {INFINITY, 0.6f, 30}, false},
        {"beyond the edge", {20, 0.6f, 501}, false},
        {"deep underground", {20, -21, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavePose(c.position, {0, 90, 0});
        car.BuildCar(test::Controller::Fuller, false);
        EXPECT_LT(Distance(c.believed ? c.position : test::kCarPlace), 1e-3f);
        EXPECT_TRUE(car.door->Enabled());  // off for one frame only
    }
}

TEST_F(Place, EvacuationChargesOnceForAnEmptyCarAndRefusesOtherwise) {
    PreferenceStore::SetInt("Balance", 300);
    car.BuildCar(test::Controller::Fuller, false);
    // Nearly upside down, in the air and moving: the evacuation has to reset rotation and velocity
    // as well as position.
    car.car->SetPositionAndRotation({40, 3, 40}, Quat::Euler({0, 0, 170}));
    car.carBody->SetVelocity({5, -3, 0});
    car.Frames(1);
    car.spawn->OnClickSpawn();
    // The fee is 250, taken from 300. The 50 left cannot pay for the second click below.
    EXPECT_EQ(MoneyManager::Balance(), 50);
    EXPECT_LT(Distance(test::kCarPlace), 1e-3f);
    EXPECT_LT(car.carBody->Velocity().Length(), 1e-3f);
    store.Restart();
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Test_CarPositionZ"), test::kCarPlace.z);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Test_CarRotationZ"), 0);

    car.spawn->OnClickSpawn();  // 50 left: refused by the money
    EXPECT_EQ(MoneyManager::Balance(), 50);

    // With 1050 the money suffices, so only sitting in the car can cause the refusal, and nothing
    // may be charged.
    MoneyManager::AddMoney(1000);
    car.door->Seat();
    car.spawn->OnClickSpawn();
    EXPECT_EQ(car.managers.Message(), "Для эвакуации нужно выйти из авто");
    EXPECT_EQ(MoneyManager::Balance(), 1050);
}

}  // namespace
