/*
 * Drives three kinds of camera-facing components through whole world frames and checks where each
 * ends up pointing. The fixture builds one villager carrying a head, a plate and a marker, plus a
 * tagged camera, and runs a frame before each test. Tests then move or turn the camera, or clear a
 * reference, and read rotations back after further frames. Expected yaws are measured from +z, the
 * way the villager faces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/HeadLookAt.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "props/Billboard.h"
#include "props/LookAtCameraYOnly.h"
#include "props/LookAtTarget.h"

using namespace kh;

namespace {

// Yaw is 0 along +z and grows towards +x: a forward of (1, 0, 0) gives atan2(1, 0) = 90°. Straight
// back along -z is 180° or -180° depending on the sign of x, so checks behind the villager compare
// absolute values.
float YawOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z) * kRad2Deg;
}

// A villager at the origin facing +z with a head at 1.6 m, a plate and a marker over it,
// and the main camera.
struct LookScene : ::testing::Test {
    World world;
    Object *camera = nullptr, *head = nullptr, *plate = nullptr, *marker = nullptr;
    Handle<LookAtTarget> look;

    void SetUp() override {
        world.AddSystem<AnimSystem>();
        world.BuildScene("look", [&](World& w) {
            camera = &w.CreateObject("MainCamera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Camera>();
            camera->SetPosition({0, 1.6f, 10});
            Object& villager = w.CreateObject("Villager");
            head = &w.CreateObject("Head", &villager);
            head->SetLocalPosition({0, 1.6f, 0});
            auto& headLook = villager.AddComponent<HeadLookAt>();
            headLook.head = head;
            auto& l = villager.AddComponent<LookAtTarget>();
            l.animationController = &headLook;
            l.target = camera;
            look = &l;
            plate = &w.CreateObject("Plate", &villager);
            plate->SetLocalPosition({0, 2, 0});
            plate->AddComponent<LookAtCameraYOnly>();
            marker = &w.CreateObject("Marker", &villager);
            marker->SetLocalPosition({0, 2.4f, 0});
            marker->AddComponent<Billboard>();
        });
        world.Frame(0.02f);
    }
    // The position is set before the frame runs, so that same frame already works with the new
    // place.
    void MoveCamera(Vec3 to, float frameSeconds = 0.02f) {
        camera->SetPosition(to);
        world.Frame(frameSeconds);
    }
};

TEST_F(LookScene, TheHeadFollowsTheCameraEveryFrame) {
    for (float yaw : {40.0f, -60.0f, 20.0f}) {
        // The camera circles at 10 m and at the head's own height, so only yaw changes: 40° puts
        // it near (6.4, 1.6, 7.7).
        MoveCamera({10 * std::sin(yaw * kDeg2Rad), 1.6f, 10 * std::cos(yaw * kDeg2Rad)});
        EXPECT_NEAR(YawOf(head->Forward()), yaw, 0.5f);
    }
    // Behind the villager the head stops at the clamp's 90°, turned the shorter way.
    MoveCamera({3, 1.6f, -10});
    // The camera bears atan2(3, -10), about 163°, well past the clamp.
    EXPECT_NEAR(std::fabs(YawOf(head->Forward())), 90, 0.5f);
}

TEST_F(LookScene, AMissingTargetOrControllerIsReportedOncePerSpell) {
    LogCapture log;
    look->target = nullptr;
    // Ten frames with one expected report show that the message is tied to the spell and not to
    // the frame.
    for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    EXPECT_EQ(log.Count("Цель для взгляда не установлена."), 1u);
    EXPECT_NEAR(YawOf(head->Forward()), 0, 1e-3f) << "without a target the head stays in its pose";

    look->target = camera;
    world.Frame(0.02f);
    look->target = nullptr;
    world.Frame(0.02f);
    EXPECT_EQ(log.Count("Цель для взгляда не установлена."), 2u) << "a new spell is a new report";

    // Cleared so that the size check below counts just what the missing controller logs; the
    // target is still null here and its spell has already been reported.
    log.Clear();
    look->animationController = nullptr;
    for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
}

TEST_F(LookScene, ThePlateTurnsUprightAtAFullTurnASecondAndSettlesExactly) {
    MoveCamera({0, 1.6f, 10});
    ASSERT_NEAR(YawOf(plate->Forward()), 0, 1e-3f);
    // The camera jumps behind and high above: the plate turns 36° in a 0.1 s frame, stays
    // upright, and lands on the wanted rotation itself.
    camera->SetPosition({0, 30, -10});
    world.Frame(0.1f);
    EXPECT_NEAR(std::fabs(YawOf(plate->Forward())), 36, 0.1f);
    // Five more frames allow another 180° of turning, while 144° remain after the first 36°, so
    // the plate has arrived with a frame to spare.
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    // Compared for equality, not nearness: the last step has to land on the goal. The camera's
    // height of 30 has no part in the goal, whose direction is flat.
    EXPECT_EQ(plate->Rotation(), Quat::LookRotation({0, 0, -1}));
    EXPECT_NEAR(Dot(plate->Up(), Vec3::Up()), 1, 1e-6f);
}

TEST_F(LookScene, TheMarkerTakesTheCamerasForwardAndUp) {
    // The camera turns without moving, so a marker that aimed at its position would not follow.
    // The 10° roll tilts the camera's up, which a marker kept upright would miss.
    camera->SetRotation(Quat::Euler(25, 200, 10));
    world.Frame(0.02f);
    EXPECT_NEAR(Distance(marker->Forward(), camera->Forward()), 0, 1e-5f);
    EXPECT_NEAR(Distance(marker->Up(), camera->Up()), 0, 1e-5f);
}

}  // namespace
