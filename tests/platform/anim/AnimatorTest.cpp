/*
 * Takes one small figure, two legs and a torso, through standing, walking and standing again, to
 * check that Animator swings limbs about their rest pose and blends back to it. The IsWalking
 * parameter starts and stops the blend, and each stage goes on from the pose the one before left.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

using namespace kh;

namespace {

TEST(Animator, WalkingSwingsTheLimbsAndStandingEasesThemBackToRest) {
    World world;
    Animator* animator = nullptr;
    Object *left = nullptr, *right = nullptr, *torso = nullptr;
    world.BuildScene("test", [&](World& w) {
        Object& walker = w.CreateObject("Walker");
        torso = &w.CreateObject("Torso", &walker);
        torso->SetLocalPosition({0, 1, 0});
        left = &w.CreateObject("LeftLeg", &walker);
        right = &w.CreateObject("RightLeg", &walker);
        // A rest pose that is already turned catches a swing that replaces the rest rotation
        // instead of adding to it.
        left->SetLocalEulerAngles({0, 10, 0});
        animator = &walker.AddComponent<Animator>();
        animator->limbs = {{left, 30, 0}, {right, 30, 0.5f}};
        animator->body = torso;
        animator->breathHeight = 0;
    });
    const Quat leftRest = left->LocalRotation();
    EXPECT_FALSE(animator->GetBool("IsWalking"));
    EXPECT_FALSE(animator->HasParameter("IsWalking"));

    animator->SetBool("IsWalking", true);
    EXPECT_TRUE(animator->GetBool(Animator::kIsWalking));
    float widest = 0;
    bool bobbed = false;
    for (int i = 0; i < 40; ++i) {
        world.Frame(0.05f);
        float l = AngleBetween(left->LocalRotation(), leftRest);
        float r = AngleBetween(right->LocalRotation(), Quat{});
        widest = std::max(widest, l);
        EXPECT_LE(l, 30.01f);
        // The weight has to reach exactly 1 for this check to run. The angles carry no sign, so
        // legs swinging opposite ways compare equal.
        if (animator->WalkWeight() == 1) {
            EXPECT_NEAR(l, r, 0.01f);  // half a stride apart: mirrored
        }
        bobbed = bobbed || torso->LocalPosition().y > 1.01f;
    }
    EXPECT_GT(widest, 29);
    EXPECT_TRUE(bobbed);

    animator->SetBool("IsWalking", false);
    world.Frame(0.1f);
    EXPECT_GT(animator->WalkWeight(), 0);  // blending, not snapping
    // With the frame above this makes 0.6 s, by which time the weight must be exactly 0.
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_EQ(animator->WalkWeight(), 0);
    EXPECT_LT(AngleBetween(left->LocalRotation(), leftRest), 1e-3f);
    EXPECT_LT(AngleBetween(right->LocalRotation(), Quat{}), 1e-3f);
    EXPECT_NEAR(torso->LocalPosition().y, 1, 1e-6);

    animator->SetBool("Other", true);
    EXPECT_TRUE(animator->GetBool("Other"));
    EXPECT_FALSE(animator->GetBool("IsWalking"));
}

}  // namespace
