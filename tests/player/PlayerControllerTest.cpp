/*
 * Puts the player rig through simulated touches and stick input, and checks looking, jumping,
 * walking, the saved position and the camera bob. Tests write preferences first, because a new
 * scene reads them as it starts, then build the rig and alternate input with frames of 0.02 s. A
 * touch is noticed only when a frame runs, so the number of frames between pointer calls is part
 * of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RigScene.h"
#include "TempStore.h"
#include "platform/base/Log.h"
#include "player/PlayerSceneResets.h"

using namespace kh;

namespace {

struct Player : ::testing::Test {
    test::TempStore store;
    test::RigWorld rig;

    // The lock is static and outlives the world. It is cleared before and after each test so that
    // none inherits it, even when an assertion has failed.
    void SetUp() override { PlayerController::stopRotate = false; }
    void TearDown() override { PlayerController::stopRotate = false; }

    PlayerController& Pc() { return *rig.controller; }
    void Down(int id, float x, float y = 500) { rig.input.PointerDown(id, {x, y}); }
    void Move(int id, float x, float y) { rig.input.PointerMove(id, {x, y}); }
    void Up(int id, float x, float y = 500) { rig.input.PointerUp(id, {x, y}); }
    // Settles a new game on the floor.
    void Start() {
        rig.Build();
        // Five frames outlast the first ones, in which the mover is switched off for placing the
        // player, and the short drop from 0.05 to the floor.
        rig.Frames(5);
    }
};

TEST_F(Player, SensitivityIsReadAtStartAndIsThreeWhenNeverSet) {
    Start();
    EXPECT_FLOAT_EQ(Pc().cameraSensitivity, 3);
    PreferenceStore::SetFloat("SensitivitySave", 7.5f);
    EXPECT_FLOAT_EQ(Pc().cameraSensitivity, 3);  // takes effect at the next start
    Start();
    EXPECT_FLOAT_EQ(Pc().cameraSensitivity, 7.5f);
}

TEST_F(Player, OnlyAFingerThatBeginsRightOfTheHalfLooks) {
    Start();
    EXPECT_FLOAT_EQ(Pc().halfScreenWidth, 960);
    // 960 is the exact half of 1920 and does not count as right of it; 961 does.
    Down(1, 960);
    rig.Frames(1);
    EXPECT_EQ(Pc().rightFingerId, -1);
    Up(1, 960);
    Down(2, 961);
    rig.Frames(2);
    EXPECT_EQ(Pc().rightFingerId, 2);
}

TEST_F(Player, TheLookHalfFollowsAResizedWindow) {
    Start();
    rig.input.SetScreenSize(1280, 720);
    // 700 is past the new half, 1280 / 2 = 640, but short of the old 960.
    Down(1, 700);  // the right half now, though left of the old split
    rig.Frames(2);
    EXPECT_FLOAT_EQ(Pc().halfScreenWidth, 640);
    EXPECT_EQ(Pc().rightFingerId, 1);
}

TEST_F(Player, ASecondRightFingerIsIgnoredUntilPutDownAgain) {
    Start();
    Down(1, 1500);
    rig.Frames(1);
    // This press comes while finger 1 holds the look. A finger is taken only when it goes down, so
    // finger 2 has missed its chance until it is lifted and pressed again.
    Down(2, 1600);
    rig.Frames(1);
    Up(1, 1500);
    rig.Frames(2);
    EXPECT_EQ(Pc().rightFingerId, -1);  // finger 2 stays ignored although it is still down
    Move(2, 1650, 500);
    rig.Frames(1);
    EXPECT_EQ(Pc().rightFingerId, -1);
    Up(2, 1650);
    rig.Frames(1);
    Down(2, 1650);
    rig.Frames(1);
    EXPECT_EQ(Pc().rightFingerId, 2);
}

TEST_F(Player, DraggingTurnsTheBodyAndPitchesTheCameraAndAStillFingerStops) {
    Start();
    Down(1, 1500, 500);
    rig.Frames(1);
    Move(1, 1510, 500);  // 10 px right: 10 * 3 * 0.02 = 0.6 degrees a step
    rig.Frames(1);
    EXPECT_NEAR(Pc().lookInput.x, 0.6f, 1e-4f);
    rig.Frames(1);  // the next step turns; the finger, held still now, stops the look
    float yaw = rig.body->EulerAngles().y;
    EXPECT_NEAR(yaw, 0.6f, 1e-3f);
    EXPECT_EQ(Pc().lookInput, Vec2{});
    rig.Frames(2);
    EXPECT_NEAR(rig.body->EulerAngles().y, yaw, 1e-3f);

    // An upward drag raises the view (negative pitch), however far it goes.
    for (int i = 0; i < 40; ++i) {
        // Each move of 100 px is worth 100 * 3 * 0.02 = 6 degrees, 240 in all, so the pitch must
        // be cut off at -90.
        Move(1, 1510, 500 + 100.0f * float(i + 1));
        rig.Frames(1);
    }
    EXPECT_FLOAT_EQ(Pc().cameraPitch, -90);
    for (int i = 0; i < 40; ++i) {
        // Back down at 12 degrees a step, 480 in all, far more than the 180 between the two
        // limits.
        Move(1, 1510, 4500 - 200.0f * float(i + 1));
        rig.Frames(1);
    }
    EXPECT_FLOAT_EQ(Pc().cameraPitch, 90);
}

TEST_F(Player, TheLookLockFreezesTouchesUntilResetInputControl) {
    Start();
    Down(1, 1500);
    rig.Frames(1);
    Move(1, 1520, 500);
    rig.Frames(1);
    // The move of 20 px leaves a look input that is not zero. If the lock failed to hold the body
    // still, this value would go on turning it.
    Vec2 stale = Pc().lookInput;
    PlayerController::stopRotate = true;
    float yaw = rig.body->EulerAngles().y;
    Up(1, 1520);  // lifted while frozen: not seen
    rig.Frames(3);
    EXPECT_NEAR(rig.body->EulerAngles().y, yaw, 1e-3f);
    EXPECT_EQ(Pc().rightFingerId, 1);
    EXPECT_EQ(Pc().lookInput, stale);

    PlayerController::stopRotate = false;
    // The lift of finger 1 went unseen, so its number and the old look input would stay in force
    // after unlocking. The reset drops both.
    Pc().ResetInputControl();
    EXPECT_EQ(Pc().rightFingerId, -1);
    EXPECT_EQ(Pc().lookInput, Vec2{});
    rig.Frames(2);
    EXPECT_NEAR(rig.body->EulerAngles().y, yaw, 1e-3f);
}

TEST_F(Player, JumpsOnlyFromTheGround) {
    Start();
    ASSERT_TRUE(rig.mover->IsGrounded());
    Pc().OnClickJump();
    // The press sets the upward speed at once, before a frame runs.
    EXPECT_FLOAT_EQ(Pc().gravityForce, Pc().jumpPower);
    rig.Frames(3);
    ASSERT_FALSE(rig.mover->IsGrounded());
    float g = Pc().gravityForce;
    Pc().OnClickJump();
    // A press in the air leaves the current speed alone, so jumps cannot be stacked.
    EXPECT_FLOAT_EQ(Pc().gravityForce, g);
    rig.Seconds(2);
    EXPECT_TRUE(rig.mover->IsGrounded());
    // Standing on the ground holds the value at -1 rather than letting it build up.
    EXPECT_FLOAT_EQ(Pc().gravityForce, -1);
}

TEST_F(Player, TheDeadZoneBoundsAreIdle) {
    struct Case {
        Vec2 axes;
        bool walks;
    };
    // Exactly 0.1 either way is idle, even on both axes together. One axis beyond it is enough to
    // walk, as {0.05, 0.5} shows.
    const Case cases[] = {
        {{0.1f, 0.1f}, false}, {{-0.1f, -0.1f}, false}, {{0.11f, 0}, true}, {{0, -0.11f}, true}, {{0.05f, 0.5f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.axes.x) + ", " + std::to_string(c.axes.y));
        // Removes the position saved by the case before, so that the key checked at the end can
        // only come from this walk.
        PreferenceStore::DeleteAll();
        Start();
        rig.Stick(c.axes);
        rig.Frames(3);
        EXPECT_EQ(Pc().isWalking, c.walks);
        rig.Stick({});
        // Gives the controller time to notice that the stick was let go, which is when the
        // position is saved.
        rig.Frames(2);
        EXPECT_EQ(PreferenceStore::HasKey("PlayerPositionX"), c.walks);
    }
}

TEST_F(Player, EndingAWalkSavesThePositionOnceAndFlushes) {
    Start();
    rig.Stick({0, 1});
    rig.Seconds(1);
    rig.Stick({});
    rig.Frames(2);
    Vec3 stopped = rig.body->Position();
    EXPECT_GT(stopped.z, 3);  // about four metres a second
    store.Restart();          // only what was flushed survives
    EXPECT_NEAR(PreferenceStore::GetFloat("PlayerPositionX"), stopped.x, 1e-3f);
    EXPECT_NEAR(PreferenceStore::GetFloat("PlayerPositionY"), stopped.y, 1e-3f);
    EXPECT_NEAR(PreferenceStore::GetFloat("PlayerPositionZ"), stopped.z, 1e-3f);

    // With the keys gone, a save made while standing would bring them back.
    PreferenceStore::DeleteAll();
    rig.Seconds(1);  // standing still writes nothing more
    EXPECT_FALSE(PreferenceStore::HasKey("PlayerPositionX"));
}

TEST_F(Player, ANewGameStartsAtTheDefaultAndALaterOneWhereItStopped) {
    rig.Build({3, 0.05f, 4});
    rig.Frames(3);
    EXPECT_NEAR(rig.body->Position().x, 3, 1e-3f);
    EXPECT_NEAR(rig.body->Position().z, 4, 1e-3f);

    PreferenceStore::SetFloat("PlayerPositionX", -7);
    PreferenceStore::SetFloat("PlayerPositionY", 0.05f);
    PreferenceStore::SetFloat("PlayerPositionZ", 12);
    // The default passed in is unchanged, so ending at (-7, 12) can only come from the store.
    rig.Build({3, 0.05f, 4});
    rig.Frames(1);
    EXPECT_FALSE(rig.mover->Enabled());  // placed with the mover off
    rig.Frames(2);
    EXPECT_TRUE(rig.mover->Enabled());
    EXPECT_NEAR(rig.body->Position().x, -7, 1e-3f);
    EXPECT_NEAR(rig.body->Position().z, 12, 1e-3f);
}

TEST_F(Player, ASavedPositionThatIsNotFiniteStartsAtTheDefault) {
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils one coordinate. The whole position is then dropped: x = -7 is usable in the
    // last two rows, yet the player still starts at x = 3.
    for (Vec3 saved : {Vec3{inf, 0.05f, 12}, Vec3{-7, -inf, 12}, Vec3{-7, 0.05f, inf}}) {
        PreferenceStore::SetFloat("PlayerPositionX", saved.x);
        PreferenceStore::SetFloat("PlayerPositionY", saved.y);
        PreferenceStore::SetFloat("PlayerPositionZ", saved.z);
        LogCapture log;
        rig.Build({3, 0.05f, 4});
        rig.Frames(3);
        EXPECT_NEAR(rig.body->Position().x, 3, 1e-3f);
        EXPECT_NEAR(rig.body->Position().z, 4, 1e-3f);
        EXPECT_TRUE(log.ContainsSubstring("not finite"));
    }
}

TEST_F(Player, FallingBelowMinusFiveComesBackAtThirtyFiveOverTheSamePlace) {
    PreferenceStore::SetFloat("PlayerPositionX", 40);
    PreferenceStore::SetFloat("PlayerPositionY", -20);  // a saved position under the world
    PreferenceStore::SetFloat("PlayerPositionZ", -30);
    rig.Build();
    // Four frames are enough to place the player at -20, notice the depth and lift it. It has
    // barely begun to fall from 35, hence the check for more than 34.
    rig.Frames(4);
    Vec3 p = rig.body->Position();
    EXPECT_NEAR(p.x, 40, 1e-3f);
    EXPECT_NEAR(p.z, -30, 1e-3f);
    EXPECT_GT(p.y, 34);
    EXPECT_TRUE(rig.mover->Enabled());
}

// The camera holder bobs and sways about its resting place; it never wanders off.
TEST_F(Player, HeadBobAndSwayStayBoundedAroundTheRestPosition) {
    Start();
    const Vec3 rest{0, 1.6f, 0};
    auto offset = [&] { return rig.holder->LocalPosition() - rest; };
    // shakeAmount is the full width of the sway, so half of it lies on either side. The small
    // extra allows for rounding.
    const float sway = Pc().shakeAmount / 2 + 1e-4f;
    float maxY = 0;
    rig.Stick({0.3f, 0.8f});
    // 1500 frames are 30 s of walking, long enough for an offset that adds up from step to step to
    // leave the bounds.
    for (int i = 0; i < 1500; ++i) {
        rig.Frames(1);
        Vec3 d = offset();
        ASSERT_LE(std::fabs(d.x), sway);
        ASSERT_LE(std::fabs(d.z), sway);
        ASSERT_LE(std::fabs(d.y), Pc().amplitude + 1e-4f);
        maxY = std::max(maxY, std::fabs(d.y));
    }
    // A holder that never moved would pass all the bounds above, so the bob must also come near
    // its full height.
    EXPECT_GT(maxY, Pc().amplitude * 0.9f);  // the bob is there

    // Idle with something in the hand: no sway at all.
    rig.Stick({});
    // A child of the hold point is what counts as something in the hand.
    rig.world.CreateObject("Plank", rig.hold.Get());
    rig.Frames(20);
    // The comparison is exact: the holder has to arrive at its resting place, not just come close.
    EXPECT_EQ(rig.holder->LocalPosition(), rest);
}

TEST_F(Player, ASceneLoadReleasesTheLookLock) {
    RegisterPlayerSceneResets();
    // Set after SetUp has cleared it, so only the scene build can release it again.
    PlayerController::stopRotate = true;
    rig.Build();
    EXPECT_FALSE(PlayerController::stopRotate);
}

}  // namespace
