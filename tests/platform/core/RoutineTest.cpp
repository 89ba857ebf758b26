/*
 * Drives coroutine routines on a component through a real World and checks when they resume and
 * what ends them. A routine runs up to its first wait inside StartRoutine, and later pieces run
 * from World::Frame, so the tests read the component's log between frames. RunningRoutineCount
 * shows whether the world still holds a routine after it ended, was stopped, or lost its object or
 * owner.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/World.h"

using namespace kh;

namespace {

struct Sequencer : Component {
    KH_COMPONENT(Sequencer)
    std::vector<std::string> log;
    // Leaves one mark per stretch between waits, so the last log entry tells how far the routine
    // has got.
    Routine WaitThenMark(float seconds) {
        log.push_back("begin");
        co_await WaitSeconds{seconds};
        log.push_back("after-wait");
        co_await NextFrame{};
        log.push_back("next-frame");
    }
    // Has no way out of its own, so it stays counted as running until something outside stops it.
    // It logs one tick at the start and one per frame resumed.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

// Members initialise in declaration order: the world must come before the object made in it, and
// the object before its component.
struct Routines : ::testing::Test {
    World world;
    Object& obj = world.CreateObject("o");
    Sequencer& seq = obj.AddComponent<Sequencer>();
};

TEST_F(Routines, RunsToTheFirstWaitAtOnceAndResumesOnTheFirstFrameAtOrAfter) {
    // This frame passes before the start, so the wait must count from StartRoutine. Counted from
    // the world's beginning, 0.25 s would already be over after two more frames, at 0.3 s.
    world.Frame(0.1f);
    seq.StartRoutine(seq.WaitThenMark(0.25f));
    EXPECT_EQ(seq.log, (std::vector<std::string>{"begin"}));
    world.Frame(0.1f);  // 0.1 s of 0.25
    world.Frame(0.1f);  // 0.2
    EXPECT_EQ(seq.log.size(), 1u);
    world.Frame(0.1f);  // 0.3 >= 0.25
    EXPECT_EQ(seq.log.back(), "after-wait");
    world.Frame(0.1f);
    EXPECT_EQ(seq.log.back(), "next-frame");
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(Routines, StopsWhenTheObjectIsDeactivatedOrTheOwnerDestroyed) {
    struct Case {
        const char* name;
        std::function<void(World&, Object&, Sequencer&)> end;
    };
    for (const Case& c : {Case{"deactivate", [](World&, Object& o, Sequencer&) { o.SetActive(false); }},
                          Case{"destroy owner", [](World& w, Object&, Sequencer& s) { w.Destroy(&s); }},
                          Case{"destroy object", [](World& w, Object& o, Sequencer&) { w.Destroy(&o); }}}) {
        // A fresh world per case keeps one ending from affecting the next count.
        World w;
        Object& o = w.CreateObject("o");
        Sequencer& s = o.AddComponent<Sequencer>();
        s.StartRoutine(s.Forever());
        w.Frame(0.02f);
        // One tick from the start and one from the frame.
        EXPECT_EQ(s.log.size(), 2u) << c.name;
        c.end(w, o, s);
        w.Frame(0.02f);
        // In the other two cases the component or its object has been destroyed, so `o` and `s`
        // must not be used past this point.
        if (std::string(c.name) == "deactivate") {
            o.SetActive(true);
            w.Frame(0.02f);
            EXPECT_EQ(s.log.size(), 2u) << c.name;  // reactivation does not resume it
        }
        EXPECT_EQ(w.RunningRoutineCount(), 0u) << c.name;
    }
}

TEST_F(Routines, StopHandleAndStaleHandles) {
    RoutineHandle h = seq.StartRoutine(seq.Forever());
    ASSERT_TRUE(h);
    // Stopping also clears the caller's handle, which is why it tests false afterwards.
    seq.StopRoutine(h);
    EXPECT_FALSE(h);
    seq.StopRoutine(h);  // stale: nothing happens
    world.Frame(0.02f);
    EXPECT_EQ(seq.log.size(), 1u);
    RoutineHandle a = seq.StartRoutine(seq.Forever());
    RoutineHandle b = seq.StartRoutine(seq.Forever());
    EXPECT_NE(a.id, b.id);
    world.Frame(0.02f);
    EXPECT_EQ(world.RunningRoutineCount(), 2u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    obj.SetActive(false);
    // The capture has to exist before the call whose message it should catch.
    LogCapture log;
    RoutineHandle h = seq.StartRoutine(seq.Forever());
    EXPECT_FALSE(h);
    EXPECT_TRUE(seq.log.empty());
    EXPECT_TRUE(log.ContainsSubstring("inactive"));
}

TEST(RoutinesFromWake, StartingInAwakeDuringASceneBuildWorks) {
    struct Waker : Component {
        KH_COMPONENT(Waker)
        int ticks = 0;
        void Awake() override { StartRoutine(Loop()); }
        Routine Loop() {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    World w;
    Waker* waker = nullptr;
    w.BuildScene("t", [&](World& ww) { waker = &ww.CreateObject("w").AddComponent<Waker>(); });
    // The first tick comes from Awake, inside BuildScene, before any frame has run.
    EXPECT_EQ(waker->ticks, 1);
    w.Frame(0.02f);
    EXPECT_EQ(waker->ticks, 2);
}

}  // namespace
