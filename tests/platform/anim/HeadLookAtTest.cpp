/*
 * Checks how HeadLookAt splits a turn toward a target between body, head and eyes, and how the
 * bones get back to rest. The fixture builds a chain in which the eye hangs on the head and the
 * head on the body, so each bone's world angle includes the turns of its parents. A test sets
 * weights and target, runs one frame so that AnimSystem applies them, then reads the bones'
 * forward directions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/HeadLookAt.h"
#include "platform/core/World.h"

using namespace kh;

namespace {

// Signed turn of a forward direction about the vertical, degrees, + to the right.
float YawOf(Vec3 forward) { return std::atan2(forward.x, forward.z) * kRad2Deg; }
// Positive is downward: a forward direction with a negative y gives a positive pitch.
float PitchOf(Vec3 forward) {
    return -std::atan2(forward.y, std::sqrt(forward.x * forward.x + forward.z * forward.z)) * kRad2Deg;
}

// A character at the origin facing +z: Body > Head (at 1.7 m) > Eye.
struct LookFixture : ::testing::Test {
    World world;
    HeadLookAt* look = nullptr;
    Object *body = nullptr, *head = nullptr, *eye = nullptr;

    void SetUp() override {
        world.AddSystem<AnimSystem>();
        world.BuildScene("test", [&](World& w) {
            Object& root = w.CreateObject("Villager");
            body = &w.CreateObject("Body", &root);
            head = &w.CreateObject("Head", body);
            head->SetLocalPosition({0, 1.7f, 0});
            eye = &w.CreateObject("Eye", head);
            look = &root.AddComponent<HeadLookAt>();
            look->head = head;
            look->body = body;
            look->eyes = {eye};
        });
        world.Frame(0.02f);
    }
    // The weights serve one frame only, so they are set anew right before the frame that is to use
    // them.
    void LookAt(Vec3 target, float weight, float bodyW, float headW, float eyesW, float clampW) {
        look->SetLookAtWeight(weight, bodyW, headW, eyesW, clampW);
        look->SetLookAtPosition(target);
        world.Frame(0.02f);
    }
};

TEST_F(LookFixture, WeightsShareTheTurnBetweenBodyHeadAndEyes) {
    struct Case {
        const char* name;
        Vec3 target;
        float weight, bodyW, headW, eyesW, clampW;
        float bodyYaw, headYaw, headPitch, eyeYaw;  // world yaw of each bone's forward
    };
    // The target 60° to the right at head height; one below eye level for pitch.
    Vec3 right60{std::sin(60 * kDeg2Rad) * 4, 1.7f, std::cos(60 * kDeg2Rad) * 4};
    // 4 * tan(20°) is about 1.46, so the target lies at a height of 0.24, 4 m ahead, which is 20°
    // below the head.
    Vec3 below{0, 1.7f - 4 * std::tan(20 * kDeg2Rad), 4};
    Vec3 behindLeft{-std::sin(150 * kDeg2Rad) * 4, 1.7f, std::cos(150 * kDeg2Rad) * 4};
    // The angles add up along the chain. With head weight 0.5 the head covers 30 of the 60
    // degrees, and eyes at 0.5 take half of the remaining 30, ending at 45. The clamp narrows the
    // reach from 180 degrees at 0 through 90 at 0.5 to none at 1, so the target at -150 is met in
    // full or cut to -90.
    const std::vector<Case> cases = {
        {"head all the way", right60, 1, 0, 1, 0, 0, 0, 60, 0, 60},
        {"overall weight scales the turn", right60, 0.5f, 0, 1, 0, 0, 0, 30, 0, 30},
        {"head weight scales the head only", right60, 1, 0, 0.5f, 0, 0, 0, 30, 0, 30},
        {"eyes make up what the head left", right60, 1, 0, 0.5f, 1, 0, 0, 30, 0, 60},
        {"eyes half of the rest", right60, 1, 0, 0.5f, 0.5f, 0, 0, 30, 0, 45},
        {"body takes its share about the vertical", right60, 1, 0.5f, 1, 0, 0, 30, 60, 0, 60},
        {"whole body turns", right60, 1, 1, 1, 0, 0, 60, 60, 0, 60},
        {"tilt down toward a low target", below, 1, 0, 1, 0, 0, 0, 0, 20, 0},
        {"clamp 0.5 stops at 90 degrees", behindLeft, 1, 0, 1, 0, 0.5f, 0, -90, 0, -90},
        {"clamp 0 turns right round", behindLeft, 1, 0, 1, 0, 0, 0, -150, 0, -150},
        {"clamp 1 forbids any turn", right60, 1, 0, 1, 1, 1, 0, 0, 0, 0},
        {"weight 0 leaves the pose", right60, 0, 1, 1, 1, 0, 0, 0, 0, 0},
    };
    // The cases share one character, so a pose left over from one case would spoil the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookAt(c.target, c.weight, c.bodyW, c.headW, c.eyesW, c.clampW);
        EXPECT_NEAR(YawOf(body->Forward()), c.bodyYaw, 0.05f);
        EXPECT_NEAR(YawOf(head->Forward()), c.headYaw, 0.05f);
        EXPECT_NEAR(PitchOf(head->Forward()), c.headPitch, 0.05f);
        EXPECT_NEAR(YawOf(eye->Forward()), c.eyeYaw, 0.05f);
        // A head that only pitches keeps an up.y of cos(pitch); any roll would make it smaller.
        EXPECT_NEAR(head->Up().y, std::cos(c.headPitch * kDeg2Rad), 1e-3f);  // no roll
    }
}

TEST_F(LookFixture, AFrameWithoutWeightsShowsThePlainPose) {
    LookAt({4, 1.7f, 4}, 1, 0.3f, 1, 1, 0);
    EXPECT_NEAR(YawOf(head->Forward()), 45, 0.05f);
    world.Frame(0.02f);  // nobody set the weights this frame
    EXPECT_EQ(look->Weight(), 0);
    EXPECT_NEAR(YawOf(head->Forward()), 0, 1e-3f);
    EXPECT_NEAR(YawOf(body->Forward()), 0, 1e-3f);

    // Disabling returns the bones to rest and takes it out of the pass.
    LookAt({4, 1.7f, 4}, 1, 0, 1, 0, 0);
    look->SetEnabled(false);
    // Read without a frame in between: the bones must be back as soon as SetEnabled returns.
    EXPECT_NEAR(YawOf(head->Forward()), 0, 1e-3f);
    look->SetLookAtWeight(1);
    world.Frame(0.02f);
    EXPECT_NEAR(YawOf(head->Forward()), 0, 1e-3f);
}

}  // namespace
