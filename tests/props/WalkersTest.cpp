/*
 * Checks a trigger volume that halts a walker while the player or a car is in its way and lets it
 * go on after a delay. Entries and leaves are passed straight to the volume's handlers, while time
 * advances in frames of 0.02 s. The volume counts players and cars separately, and it moves the
 * path follower and the animator's walking flag together. The timings in the tests rest on a delay
 * of 3 s counted from the last leave.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/PathFollower.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "player/GemeObjectType.h"
#include "props/StopOnTrigger.h"
#include "vehicles/GetInCar.h"

using namespace kh;

namespace {

// A walker on a straight path with the volume ahead of it, a player and two cars that
// step into the volume (the contacts are delivered by hand, as the physics step would).
struct WalkerScene : ::testing::Test {
    World world;
    Handle<PathFollower> follower;
    Handle<Animator> animator;
    Handle<StopOnTrigger> stop;
    Handle<Collider> player, car, otherCar, stranger;

    void Build(bool withFollower = true, bool withAnimator = true) {
        world.BuildScene("walkers", [&](World& w) {
            Object& walker = w.CreateObject("Walker");
            if (withFollower) {
                auto& f = walker.AddComponent<PathFollower>();
                // At a speed of 1.4 the 50 m take about 35 s, longer than any test lets it walk,
                // so a standing walker has been stopped and has not just arrived.
                f.points = {{0, 0, 0}, {0, 0, 50}};
                f.closed = false;
                f.speed = 1.4f;
                follower = &f;
            }
            if (withAnimator) {
                auto& a = walker.AddComponent<Animator>();
                a.SetBool(Animator::kIsWalking, true);
                animator = &a;
            }
            // The volume sits on a child of the walker; the follower and the animator are looked
            // up in its parents.
            Object& ahead = w.CreateObject("WayAhead", &walker);
            ahead.AddComponent<BoxCollider>().SetTrigger(true);
            stop = &ahead.AddComponent<StopOnTrigger>();

            Object& body = w.CreateObject("Player");
            body.SetTag("Player");
            player = &body.AddComponent<BoxCollider>();
            // Cars are marked by a type component and the player by a tag. The villager made
            // afterwards has neither, which is what makes it a stranger to the volume.
            for (auto* c : {&car, &otherCar}) {
                Object& o = w.CreateObject("Car");
                o.AddComponent<GemeObjectType>().type = "Car";
                *c = &o.AddComponent<BoxCollider>();
            }
            stranger = &w.CreateObject("Villager").AddComponent<BoxCollider>();
        });
        Run(0.02f);
    }
    void Run(float seconds) {
        // The small tolerance absorbs the rounding of repeated 0.02 additions, which could
        // otherwise add a frame. Run(0.02) is exactly one frame.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.Frame(0.02f);
    }
    void Enter(Handle<Collider>& c) { stop->OnTriggerEnter(*c); }
    void Leave(Handle<Collider>& c) { stop->OnTriggerExit(*c); }
    // Reads through both handles, so it needs a scene built with both components; the last test
    // checks each one separately.
    bool Walking() const {
        EXPECT_EQ(follower->follow, animator->GetBool(Animator::kIsWalking)) << "the walk and its legs agree";
        return follower->follow;
    }
};

TEST_F(WalkerScene, ResumesOnlyDelaySecondsAfterTheLastBodyLeft) {
    Build();
    ASSERT_TRUE(Walking());
    Enter(player);
    Enter(car);
    EXPECT_FALSE(Walking());
    // Noted while stopped, so the equality below proves that the walker did not creep during four
    // seconds.
    const float z = follower->Distance();
    Leave(player);
    Run(4);
    EXPECT_FALSE(Walking()) << "the car is still in the way";
    EXPECT_FLOAT_EQ(follower->Distance(), z);

    // Timeline from this leave: the other car enters at 2 s and leaves at 2.5 s. At 5.4 s the
    // walker still stands, though 3 s after the first leave is long past, and by 5.6 s it walks.
    Leave(car);
    Run(2);
    Enter(otherCar);  // back in during the wait: the pending resume is dropped
    Run(0.5f);
    Leave(otherCar);
    Run(2.9f);
    EXPECT_FALSE(Walking()) << "3 s from the last leave, not the first";
    Run(0.2f);
    EXPECT_TRUE(Walking());
    Run(1);
    // About 1.1 s of walking at 1.4 covers some 1.5 m, so a margin of 1 is within reach.
    EXPECT_GT(follower->Distance(), z + 1);

    Enter(stranger);  // neither the player nor a car
    EXPECT_TRUE(Walking());
}

// Counts never go below zero, so the next body in the way still stops the walker.
TEST_F(WalkerScene, UnmatchedLeavesDoNotUnderflowTheCounts) {
    struct Case {
        const char* name;
        std::function<void(WalkerScene&)> before;
    };
    const Case cases[] = {
        {"a player's leave without an entry", [](WalkerScene& s) { s.Leave(s.player); }},
        {"a car's leave without an entry", [](WalkerScene& s) { s.Leave(s.car); }},
        {"the player sat in a car inside, then the leave came",
         [](WalkerScene& s) {
             s.Enter(s.player);
             // Sitting down takes the player out of the count at once but does not start the
             // resume delay. The leave that arrives later finds the count at zero, keeps it there
             // and sets the walker going after the wait.
             GetInCar::actionSit.Raise();
             EXPECT_EQ(s.stop->playersInside, 0);
             s.Run(4);
             EXPECT_FALSE(s.Walking()) << "seated in a car in the way: still stopped until something moves";
             s.Leave(s.player);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a new scene, and the handles are pointed at its objects, so no count
        // carries over from the row before.
        Build();
        c.before(*this);
        EXPECT_EQ(stop->playersInside, 0);
        EXPECT_EQ(stop->carsInside, 0);
        Run(3.1f);
        EXPECT_TRUE(Walking());
        // With a count of -1 this entry would only bring it back to 0 and the walker would walk on
        // through the player.
        Enter(player);
        EXPECT_FALSE(Walking());
        Leave(player);
        Run(3.1f);
        EXPECT_TRUE(Walking());
    }
}

TEST_F(WalkerScene, WithoutFollowerOrAnimatorItSaysSoAndDoesNothing) {
    for (bool withFollower : {false, true}) {
        LogCapture log;
        // Each round leaves out exactly one of the two components.
        Build(withFollower, !withFollower);
        EXPECT_TRUE(log.ContainsSubstring(withFollower ? "Animator was not found in the parent objects"
                                                       : "PathFollower was not found in the parent objects"));
        Enter(player);
        Run(4);
        // The entry was not even counted: with a part missing, the volume ignores contacts
        // altogether.
        EXPECT_EQ(stop->playersInside, 0);
        if (follower) {
            EXPECT_TRUE(follower->follow);
        }
        if (animator) {
            EXPECT_TRUE(animator->GetBool(Animator::kIsWalking));
        }
    }
}

}  // namespace
