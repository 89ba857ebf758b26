/*
 * Pins down when and in which order the World calls a component's lifecycle methods, by comparing
 * the Probe journal with exact lists of entries. Waking and enabling happen as soon as a scene is
 * built or an object is switched on, while Start waits for the next frame. Destroy and LoadScene
 * are only requests that take effect at the end of a frame. Tests clear the journal just before
 * the step they examine, so earlier entries do not count.
 */
#include <gtest/gtest.h>

#include "Probe.h"

using namespace kh;
using kh::test::AddProbe;
using kh::test::Journal;

namespace {

struct Lifecycle : ::testing::Test {
    // The journal is shared by the whole process and would otherwise still hold the previous
    // test's entries.
    void SetUp() override { Journal().clear(); }
    World world;
};

TEST_F(Lifecycle, SceneLoadWakesAndEnablesEverythingBeforeAnyStart) {
    world.BuildScene("t", [](World& w) {
        AddProbe(w.CreateObject("a"), "a");
        AddProbe(w.CreateObject("b"), "b");
    });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:awake", "b:awake", "a:enable", "b:enable"}));
    Journal().clear();
    world.Frame(0.016f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
}

TEST_F(Lifecycle, InactiveObjectNeverStartsUntilActivated) {
    Object* hidden = nullptr;
    world.BuildScene("t", [&](World& w) {
        hidden = &w.CreateObject("h");
        AddProbe(*hidden, "h");
        // Switched off before the builder returns, so the probe has not been woken yet and the
        // journal stays empty.
        hidden->SetActive(false);
    });
    for (int i = 0; i < 3; ++i) world.Frame(0.016f);
    EXPECT_TRUE(Journal().empty());
    hidden->SetActive(true);
    // Both run inside SetActive; no frame is needed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"h:awake", "h:enable"}));
    world.Frame(0.016f);
    EXPECT_EQ(Journal().back(), "h:update");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "h:start"), 1);
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    Object& parent = world.CreateObject("p");
    Object& child = world.CreateObject("c", &parent);
    AddProbe(child, "c");
    // Gets awake, enable and start out of the way, so that the last frame shows only the ending.
    world.Frame(0.016f);
    Handle<Object> h(&child);
    world.Destroy(&child);
    // Until the end of the frame the child still counts and answers look-ups.
    EXPECT_EQ(parent.ChildCount(), 1);
    EXPECT_TRUE(h);
    EXPECT_EQ(world.FindByPath("p/c"), &child);
    Journal().clear();
    world.Frame(0.016f);
    EXPECT_EQ(parent.ChildCount(), 0);
    EXPECT_FALSE(h);
    // The child still gets its update in the frame that removes it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c:update", "c:disable", "c:destroy"}));
}

TEST_F(Lifecycle, ReparentingIntoAnInactiveParentDisables) {
    Object& off = world.CreateObject("off");
    off.SetActive(false);
    Object& o = world.CreateObject("o");
    AddProbe(o, "o");
    world.Frame(0.016f);
    Journal().clear();
    o.SetParent(&off);
    EXPECT_FALSE(o.ActiveInHierarchy());
    // No frame has run since SetParent: the disable happens within the call, though "o" itself was
    // never switched off.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"o:disable"}));
}

TEST_F(Lifecycle, SceneLoadTearsDownTheOldSceneAtTheEndOfTheFrame) {
    SceneRegistry::Register(901, "LifeA", [](World& w) { AddProbe(w.CreateObject("a"), "a"); });
    SceneRegistry::Register(902, "LifeB", [](World& w) { AddProbe(w.CreateObject("b"), "b"); });
    world.LoadSceneImmediately(901);
    world.Frame(0.016f);
    Journal().clear();
    world.LoadScene(902);
    // LoadScene has only noted the request; the old scene stays active until the frame ends.
    EXPECT_EQ(world.ActiveSceneName(), "LifeA");
    world.Frame(0.016f);
    EXPECT_EQ(world.ActiveSceneName(), "LifeB");
    // The old scene updates once more and is fully torn down before the new one wakes; b's start
    // is left for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:update", "a:disable", "a:destroy", "b:awake", "b:enable"}));
}

TEST_F(Lifecycle, AsyncLoadReportsReadyAtPointNine) {
    SceneRegistry::Register(903, "LifeC", [](World& w) { w.CreateObject("c"); });
    auto op = world.LoadSceneAsync(903);
    float last = 0;
    int frames = 0;
    // The limit of 20 turns a load that never finishes into a failed check instead of a hang.
    while (!op->isDone && frames < 20) {
        world.Frame(0.016f);
        // Keeps the progress after the last frame that ended with the load still open.
        if (!op->isDone) last = op->progress;
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(last, 0.9f);  // seen for a whole frame before the switch
    EXPECT_GT(frames, 1);
    EXPECT_EQ(world.ActiveSceneName(), "LifeC");
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    struct Stepper : Component {
        KH_COMPONENT(Stepper)
        int steps = 0;
        float seen = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step this reads the step's 0.02, not the frame's 0.05.
            seen = Time::DeltaTime();
        }
    };
    auto& s = world.CreateObject("s").AddComponent<Stepper>();
    world.Frame(0.05f);  // start frame also steps: 2 steps, 0.01 carried
    world.Frame(0.05f);  // 0.06 -> 3 steps
    EXPECT_EQ(s.steps, 5);
    EXPECT_FLOAT_EQ(s.seen, 0.02f);
    world.Frame(10.0f);  // clamped after a long pause
    // Ten seconds would be 500 steps; the clamp bounds them by kMaxDeltaTime, and the extra 1
    // allows for time carried over from earlier frames.
    EXPECT_LE(s.steps, 5 + int(World::kMaxDeltaTime / 0.02f) + 1);
}

}  // namespace
