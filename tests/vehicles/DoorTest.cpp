/*
 * Drives the car door through a scene from CarWorld: locking, getting in, getting out and
 * switching the camera view. The tests act through SetLockDoor, Seat and the buttons' onClick,
 * then read the results from the body, the camera, the on-screen message and the PreferenceStore
 * keys. BuildCar comes before the door is touched, and a value meant to look like an earlier save
 * is stored before BuildCar. Static state such as the sit event and the camera view is shared
 * between scenes, so listeners have to be taken off again.
 */
#include <gtest/gtest.h>

#include "CarScene.h"
#include "platform/storage/PreferenceStore.h"
#include "player/PlayerController.h"
#include "player/TempStore.h"

using namespace kh;

namespace {

struct Door : ::testing::Test {
    // Declared before the car, so it is constructed first and destroyed last: the scene lives
    // wholly within the store's lifetime.
    test::TempStore store;
    test::CarWorld car;

    // Places an object directly under the hold, which is all that carrying means in these tests;
    // no pickup code is called.
    Object& Carry() { return car.world.CreateObject("Apple", car.hold.Get()); }
    bool Seated() const { return car.door->IsPlayerInCar() && !car.body->ActiveSelf(); }
};

TEST_F(Door, TheBodyIsHeldExactlyWhileSomethingIsCarriedOrTheCarIsLocked) {
    struct Step {
        bool carrying, locked;
    };
    // Each row differs from the one before in exactly one flag, and the eight changes between the
    // nine rows cover every single-flag change among the four combinations, in both directions.
    // That catches a body freed because one of two reasons ended while the other still holds, as
    // in row three.
    const Step steps[] = {{false, true}, {true, true}, {false, true}, {false, false}, {true, false},
                          {true, true},  {true, false}, {false, false}, {false, true}};
    car.BuildCar();
    Handle<Object> apple;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "carrying " << s.carrying << ", locked " << s.locked);
        // Relies on the handle turning empty once its object is destroyed: the apple made in row
        // two goes in row three, and row five makes a new one.
        if (s.carrying && !apple) apple = &Carry();
        if (!s.carrying && apple) {
            car.world.Destroy(apple.Get());
            // Gives the destruction a frame of its own, before the lock is set for this row.
            car.Frames(1);
        }
        car.door->SetLockDoor(s.locked);
        car.Frames(1);
        EXPECT_EQ(car.carBody->IsKinematic(), s.carrying || s.locked);
    }
}

TEST_F(Door, GettingInIsRefusedWhileLockedOrCarryingAndSeatsThePlayerOtherwise) {
    car.BuildCar();
    car.door->SetLockDoor(true);
    car.door->Seat();
    EXPECT_EQ(car.managers.Message(), "Я не могу сесть в этот автомобиль");
    EXPECT_FALSE(Seated());

    car.door->SetLockDoor(false);
    // The lock is off by now, so the carried apple is the only reason left to refuse, and the
    // message must change accordingly.
    Handle<Object> apple = &Carry();
    car.door->Seat();
    EXPECT_EQ(car.managers.Message(), "Нужно убрать предмет из рук");
    EXPECT_FALSE(Seated());
    car.world.Destroy(apple.Get());
    car.Frames(1);

    int sat = 0;
    int key = 0;
    // The event is static and the listener captures a local by reference, so it has to be removed,
    // by the same key address, before this test returns.
    GetInCar::actionSit.AddStatic(&key, [&] { ++sat; });
    car.door->Seat();
    GetInCar::actionSit.RemoveStatic(&key);
    EXPECT_TRUE(Seated());
    EXPECT_EQ(car.body->Parent(), car.seat.Get());
    EXPECT_TRUE(car.carCamera->ActiveSelf());
    EXPECT_TRUE(car.hud->ActiveSelf());
    EXPECT_TRUE(car.exitButton->GetObject().ActiveSelf());
    EXPECT_EQ(sat, 1);
}

TEST_F(Door, ABlockedExitKeepsThePlayerSeatedAndSavesNothing) {
    car.BuildCar();
    car.door->Seat();
    ASSERT_TRUE(Seated());
    Object& wall = car.world.CreateObject("Wall");
    // The wall is centred 0.7 from the exit point along x and is only 0.2 thick, so the point
    // itself stays free. The exit must be refused because there is no room around the point.
    wall.SetPosition(car.exitPoint->Position() + Vec3{-0.7f, 0, 0});
    wall.AddComponent<BoxCollider>().size = {0.2f, 2, 3};
    car.Frames(2);
    car.exitButton->onClick.Invoke();
    EXPECT_EQ(car.managers.Message(), "Не могу выйти, выход слева заблокирован! Нужно отъехать");
    EXPECT_TRUE(Seated());
    // A refused exit must write neither half of the save, the car's place or the player's.
    EXPECT_FALSE(PreferenceStore::HasKey("Test_CarPositionX"));
    EXPECT_FALSE(PreferenceStore::HasKey("PlayerPositionX"));
}

TEST_F(Door, ACleanExitStandsThePlayerUprightWithItsYawAndSavesBothPlaces) {
    car.BuildCar();
    car.door->Seat();
    // Any value other than -1 will do here; it makes the reset on getting out visible.
    car.controller->rightFingerId = 4;
    car.car->SetEulerAngles({0, 30, 15});  // the car leans on a slope
    // Read after the car was turned and while the body still hangs under the seat, so this is the
    // heading the exit has to keep while it drops the lean.
    float yaw = car.body->EulerAngles().y;
    car.exitButton->onClick.Invoke();
    EXPECT_FALSE(car.door->IsPlayerInCar());
    EXPECT_TRUE(car.body->ActiveSelf());
    EXPECT_EQ(car.body->Parent(), nullptr);
    Vec3 euler = car.body->EulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
    EXPECT_NEAR(euler.y, yaw, 1e-3f);
    EXPECT_NEAR((car.body->Position() - car.exitPoint->Position()).Length(), 0, 1e-4f);
    EXPECT_EQ(car.controller->rightFingerId, -1);
    EXPECT_FALSE(car.carCamera->ActiveSelf());
    EXPECT_FALSE(car.hud->ActiveSelf());
    store.Restart();
    // The car keeps its 15 degree lean in the save, although the player was stood upright.
    EXPECT_NEAR(PreferenceStore::GetFloat("Test_CarRotationY"), 30, 1e-3f);
    EXPECT_NEAR(PreferenceStore::GetFloat("Test_CarRotationZ"), 15, 1e-3f);
    EXPECT_TRUE(PreferenceStore::HasKey("PlayerPositionX"));
}

TEST_F(Door, TheCameraSwitchesOnlyWhileSeatedAndGettingInUsesTheCurrentView) {
    car.BuildCar();
    // Nobody is seated yet, so the click must neither change the view nor write the key.
    car.cameraButton->onClick.Invoke();
    EXPECT_TRUE(CameraPosition::IsPositionOne());
    EXPECT_FALSE(PreferenceStore::HasKey(CameraPosition::kCameraPositionKey));

    car.door->Seat();
    car.cameraButton->onClick.Invoke();
    EXPECT_FALSE(CameraPosition::IsPositionOne());
    EXPECT_EQ(PreferenceStore::GetInt(CameraPosition::kCameraPositionKey), 2);
    // Gives the camera time to finish its move to the second view before its pose is compared.
    car.Seconds(1.1f);
    EXPECT_NEAR((car.carCamera->LocalPosition() - test::kViewTwo).Length(), 0, 1e-5f);
    EXPECT_NEAR(car.carCamera->LocalEulerAngles().x, 6, 1e-3f);

    // Another car switched back to view one meanwhile: the next seat shows view one.
    car.exitButton->onClick.Invoke();
    // The player is out again, so this click is ignored and view two remains. The next Seat must
    // show it at once, as no frame runs before the check.
    car.cameraButton->onClick.Invoke();
    car.door->Seat();
    EXPECT_FALSE(CameraPosition::IsPositionOne());
    EXPECT_NEAR((car.carCamera->LocalPosition() - test::kViewTwo).Length(), 0, 1e-5f);
}

TEST_F(Door, TheViewComesBackFromTheSaveAndANewGameStartsInViewOne) {
    PreferenceStore::SetInt(CameraPosition::kCameraPositionKey, 2);
    car.BuildCar();
    EXPECT_FALSE(CameraPosition::IsPositionOne());
    EXPECT_NEAR((car.carCamera->LocalPosition() - test::kViewTwo).Length(), 0, 1e-5f);

    // The view is static and still two from the first scene, so building with an empty store has
    // to reset it, not merely leave it alone.
    PreferenceStore::DeleteAll();
    car.BuildCar();  // a new game reloads the scene in the same process
    EXPECT_TRUE(CameraPosition::IsPositionOne());
    EXPECT_NEAR((car.carCamera->LocalPosition() - test::kViewOne).Length(), 0, 1e-5f);

    // The key now holds text instead of an integer, and that must count as no saved view.
    PreferenceStore::SetString(CameraPosition::kCameraPositionKey, "2");
    car.BuildCar();
    EXPECT_TRUE(CameraPosition::IsPositionOne());
}

}  // namespace
