/*
 * Checks that a door swings about its hinge when the player looks at it and the open event is
 * raised, and that rotation blending takes the short way round. Door tests build one or two doors
 * in the look scene, aim the camera, press, and run enough frames to land in the middle or past
 * the end of the swing.
 */
#include "LookScene.h"
#include "furnishing/ButtonShowDoor.h"
#include "furnishing/DoorController.h"

namespace kh::test {
namespace {


class DoorTest : public LookScene {
protected:
    DoorController& Door(World& w, const char* name, Vec3 at, float duration) {
        Object& o = Box(w, name, at);
        o.SetTag(ButtonShowDoor::kDoorTag);
        o.SetRotation(Quat::Euler(-90, 0, 0));  // the hinge, its local z, stands upright
        auto& door = o.AddComponent<DoorController>();
        door.openAngle = 90;
        door.duration = duration;
        return door;
    }
    // Raises the shared event directly, without a button. It names no door, so the door has to be
    // chosen by the look.
    void Press() { ButtonShowDoor::Opened.Raise(); }
    // Unsigned angle from the starting rotation: 0 is shut and 90 fully open, whichever way the
    // door turned.
    static float TurnedBy(const DoorController& door) {
        return AngleBetween(door.initialRotation, door.GetObject().Rotation());
    }

    Handle<DoorController> a, b;
};

TEST_F(DoorTest, OnlyTheLookedAtDoorSwingsOpenInItsDurationAndShutAgain) {
    Build([&](World& w) {
        a = &Door(w, "A", {0, 1.6f, 3}, 1);
        b = &Door(w, "B", {3, 1.6f, 3}, 1);
    });
    LookAt(a->GetObject());
    Press();
    Frames(25);
    EXPECT_TRUE(a->isDoorMoving);
    EXPECT_NEAR(TurnedBy(*a), 45, 3);
    Press();  // ignored while it swings
    // Together with the 25 frames before, just past the 1 s swing. Had the second press restarted
    // the swing, it would still be moving here.
    Frames(27);
    EXPECT_FALSE(a->isDoorMoving);
    EXPECT_FALSE(a->isDoorClosed);
    EXPECT_NEAR(TurnedBy(*a), 90, 0.01f);
    EXPECT_NEAR((a->GetObject().TransformDirection({0, 0, 1}) - Vec3::Up()).Length(), 0, 1e-3f)
        << "turns about its own z, the hinge";
    EXPECT_NEAR(TurnedBy(*b), 0, 1e-4f);
    EXPECT_TRUE(b->isDoorClosed);

    Press();
    Frames(52);
    EXPECT_TRUE(a->isDoorClosed);
    EXPECT_NEAR(TurnedBy(*a), 0, 0.01f);
}

TEST_F(DoorTest, ADoorWithNoDurationOnlyFlipsItsFlag) {
    Build([&](World& w) { a = &Door(w, "A", {0, 1.6f, 3}, 0); });
    LookAt(a->GetObject());
    // With a duration of 0 the first press gives open and the second closed, while the rotation
    // stays put.
    for (bool closed : {false, true}) {
        Press();
        Frames(2);
        EXPECT_EQ(a->isDoorClosed, closed);
        EXPECT_NEAR(TurnedBy(*a), 0, 1e-4f);
    }
}

TEST_F(DoorTest, ADoorWithoutASoundSourceSwingsSilentlyAndSaysSo) {
    // Has to exist before the build, because the missing sound is reported there.
    LogCapture log;
    Build([&](World& w) { a = &Door(w, "A", {0, 1.6f, 3}, 1); });
    EXPECT_TRUE(log.ContainsSubstring("has no audio source"));
    LookAt(a->GetObject());
    Press();
    Frames(55);
    EXPECT_FALSE(a->isDoorClosed);
    world.Destroy(&a->GetObject());
    Frames(1);
    EXPECT_TRUE(log.Contains("Отписка одного дверь"));
}

TEST(QuatLerp, BlendsTheShortWayAndStaysNormalised) {
    const Quat from = Quat::AngleAxis(10, Vec3::Up());
    const Quat to = Quat::AngleAxis(350, Vec3::Up());  // 20 degrees the short way
    // Negating all four parts gives the same rotation, so both targets must blend alike. Halfway
    // between 10 and 350 degrees is 0 the short way; a plain average would face 180.
    const Quat flipped{-to.x, -to.y, -to.z, -to.w};
    for (const Quat& target : {to, flipped}) {
        const Quat half = Quat::Lerp(from, target, 0.5f);
        EXPECT_NEAR(AngleBetween(half, Quat::Identity()), 0, 1e-3f);
        EXPECT_NEAR(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w, 1, 1e-5f);
        EXPECT_NEAR(AngleBetween(Quat::Lerp(from, target, 2), to), 0, 1e-3f) << "t is clamped";
    }
}

}  // namespace
}  // namespace kh::test
