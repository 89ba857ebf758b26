/*
 * Tears down objects and whole scenes while their own hooks interfere, and checks that nothing
 * stays alive or listed afterwards. Listed puts raw pointers into a static list whose size the
 * fixture registers with EngineLists, so a component freed without its OnDisable shows up as a
 * leftover; Hooked runs a lambda from inside the teardown. Destroy takes effect at the end of a
 * frame, so those tests run a Frame before they look, while a BuildScene has closed the old scene
 * by the time it returns. The last tests cover the update order within a frame and the handles
 * held by copied templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "Probe.h"
#include "platform/base/Log.h"
#include "platform/core/EngineLists.h"

using namespace kh;
using kh::test::AddProbe;
using kh::test::Journal;

namespace {

// Keeps a raw pointer from OnEnable to OnDisable, as the renderer's and the physics
// world's lists do; a member freed without its OnDisable stays listed.
struct Listed : Component {
    KH_COMPONENT(Listed)
    static std::vector<const Listed*>& List() {
        // One list for the whole process: it outlives each test's World, which is why SetUp
        // empties it.
        static std::vector<const Listed*> list;
        return list;
    }
    void OnEnable() override { List().push_back(this); }
    void OnDisable() override { std::erase(List(), this); }
};

// Runs a scene-supplied hook from its disable or destroy step.
struct Hooked : Component {
    KH_COMPONENT(Hooked)
    std::function<void(Hooked&)> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

struct Destruction : ::testing::Test {
    World world;
    void SetUp() override {
        Journal().clear();
        Listed::List().clear();
        // The list's address is the key, and the callback ignores its World because the list is
        // shared by all of them.
        EngineLists::Register(&Listed::List(), "listed", [](const World&) { return Listed::List().size(); });
    }

    // A dying object "dying" with an inactive child "hidden" (listed once switched on).
    Hooked& DyingWithHiddenChild(Object*& dying) {
        dying = &world.CreateObject("dying");
        dying->AddComponent<Listed>();
        Object& hidden = world.CreateObject("hidden", dying);
        hidden.AddComponent<Listed>();
        // Called from a BuildScene builder, where components wake only after the builder returns.
        // Switched off here, the child's Listed has never been enabled and enters the list only if
        // a hook switches it on.
        hidden.SetActive(false);
        return dying->AddComponent<Hooked>();
    }
};

TEST_F(Destruction, HooksCannotBringPartOfADyingTreeBackToLife) {
    using Hook = std::function<void(Hooked&)>;
    const Hook activateChild = [](Hooked& h) { h.GetObject().Find("hidden")->SetActive(true); };
    // Off and on again from within its own OnDisable: if the second call took effect, the object
    // would be enabled with no further OnDisable to come.
    const Hook activateSelf = [](Hooked& h) {
        h.GetObject().SetActive(false);
        h.GetObject().SetActive(true);
    };
    // Unlike the other two hooks this switches nothing on; it hangs a new listed object below one
    // that is already on its way out.
    const Hook addListedChild = [](Hooked& h) {
        h.GetWorld().CreateObject("late", &h.GetObject()).AddComponent<Listed>();
    };
    struct Case {
        const char* name;
        const Hook* onDisable;
        const Hook* onDestroy;
        bool byUnload;  // torn down by a scene load rather than Destroy
    };
    // The table stores the addresses of the hooks above, so a case can later be recognised by
    // comparing pointers.
    const Case cases[] = {
        {"OnDisable switches a child on", &activateChild, nullptr, false},
        {"OnDestroy switches a child on", nullptr, &activateChild, false},
        {"OnDisable switches the object off and on", &activateSelf, nullptr, false},
        {"OnDisable adds a child", &addListedChild, nullptr, false},
        {"unload: OnDisable switches a child on", &activateChild, nullptr, true},
        {"unload: OnDestroy adds a child", nullptr, &addListedChild, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Object* dying = nullptr;
        world.BuildScene("t", [&](World&) {
            Hooked& h = DyingWithHiddenChild(dying);
            if (c.onDisable) h.onDisable = *c.onDisable;
            if (c.onDestroy) h.onDestroy = *c.onDestroy;
        });
        // Taken while the object is alive; after the teardown the raw pointer dangles and only the
        // handle can be asked.
        Handle<Object> handle(dying);
        world.Frame(0.02f);
        if (c.byUnload) {
            world.BuildScene("next", [](World&) {});
        } else {
            world.Destroy(dying);
        }
        // Destroy only marks the object, and this frame's end carries it out.
        world.Frame(0.02f);
        EXPECT_FALSE(handle);
        EXPECT_TRUE(Listed::List().empty());
        EXPECT_EQ(EngineLists::Leftovers(world), 0u);
        // Both switching hooks must be refused with a message. Adding a child must not log it,
        // since the comparison below also fails on an unexpected refusal.
        bool refused =
            c.onDisable == &activateChild || c.onDestroy == &activateChild || c.onDisable == &activateSelf;
        EXPECT_EQ(log.ContainsSubstring("is being destroyed and cannot be switched on"), refused);
    }
}

// The old scene's roots cannot be listed once at the start of an unload: "drop" becomes a root
// only when "dropper" is disabled, and it has to go as well.
TEST_F(Destruction, AnUnloadAlsoTakesTheObjectsItsHooksCreate) {
    world.BuildScene("t", [](World& w) {
        w.CreateObject("dropper").AddComponent<Hooked>().onDisable = [](Hooked& h) {
            Object& drop = h.GetWorld().CreateObject("drop");  // a new root while the scene closes
            drop.AddComponent<Listed>();
            AddProbe(drop, "drop");
        };
    });
    world.BuildScene("next", [](World&) {});
    // The new scene is empty, so a root counted here could only be left from the old one.
    EXPECT_EQ(world.RootCount(), 0);
    EXPECT_TRUE(Listed::List().empty());
    EXPECT_TRUE(Journal().empty());  // never woken, so nothing to undo
}

TEST_F(Destruction, DescendantsOfADestroyedObjectReadAsPendingUntilMovedOut) {
    Object& parent = world.CreateObject("p");
    Object& child = world.CreateObject("c", &parent);
    Object& grandchild = world.CreateObject("g", &child);
    Component& probe = AddProbe(grandchild, "g");
    world.Destroy(&parent);
    // Only "p" was passed to Destroy; the child, the grandchild and its component read as pending
    // through their ancestor.
    EXPECT_TRUE(child.IsDestroyRequested());
    EXPECT_TRUE(grandchild.IsDestroyRequested());
    EXPECT_TRUE(probe.IsDestroyRequested());
    Handle<Object> kept(&grandchild);
    grandchild.SetParent(nullptr);  // taken out before the end of the frame: it survives
    EXPECT_FALSE(grandchild.IsDestroyRequested());
    world.Frame(0.02f);
    EXPECT_TRUE(kept);
    // The component follows its object: once "g" has left the doomed tree, neither reads as
    // pending.
    EXPECT_FALSE(probe.IsDestroyRequested());
}

TEST_F(Destruction, QuitAndPauseFromAnUpdateLeaveTheFrameOrderAlone) {
    // "first" adds an object at the front of the scene, then quits or pauses: every
    // component must still update exactly once in that frame.
    struct Leader : Component {
        KH_COMPONENT(Leader)
        bool pause = false;
        bool done = false;
        void Update() override {
            Journal().push_back("first:update");
            // Entered in the journal before this guard, so a second update in the same frame would
            // show up there without adding another object.
            if (std::exchange(done, true)) return;
            World& w = GetWorld();
            Object& front = w.CreateObject("new");
            front.AddComponent<Hooked>();
            // Moves "first" and "second" one place back in the middle of the update pass. A walk
            // that picked its place up again by index would meet "first" twice.
            front.SetSiblingIndex(0);
            if (pause)
                w.SetPaused(!w.Paused());
            else
                w.Quit();
        }
    };
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "quit");
        world.BuildScene("t", [&](World& w) {
            w.CreateObject("first").AddComponent<Leader>().pause = pause;
            AddProbe(w.CreateObject("second"), "second");
        });
        // Drops the wake-up entries and, on the second pass, those of the previous scene's
        // teardown.
        Journal().clear();
        world.Frame(0.02f);
        // Leader writes no start entry, so only the probe's start appears ahead of the two
        // updates.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"second:start", "first:update", "second:update"}));
        Journal().clear();
    }
}

// A component whose copy builds its list of handles one by one, so the vector grows
// (and moves its handles) while the copy is being made.
struct Roster : Component {
    KH_COMPONENT(Roster)
    Roster() = default;
    // No reserve on purpose: with 20 members the vector reallocates along the way, so a handle's
    // address during the copy is not its final one.
    Roster(const Roster& o) : Component(o), outside(o.outside) {
        for (const Handle<Object>& h : o.members) members.push_back(h);
    }
    // Points outside the template, so a copy must keep the same target instead of getting one of
    // its own.
    Handle<Object> outside;
    std::vector<Handle<Object>> members;
};

TEST_F(Destruction, CopiesPointHandlesAtTheCopyEvenWhenACopyMovesThem) {
    Object& outside = world.CreateObject("outside");
    Object& tpl = world.CreateTemplate("Crew");
    auto& roster = tpl.AddComponent<Roster>();
    for (int i = 0; i < 20; ++i)
        roster.members.emplace_back(&world.CreateObject("m" + std::to_string(i), &tpl));
    // Not a child of the template, unlike the members.
    roster.outside = &outside;

    std::vector<Object*> copies{&world.Instantiate(tpl), &world.Instantiate(tpl)};
    for (Object* copy : copies) {
        const Roster* r = copy->GetComponent<Roster>();
        ASSERT_EQ(r->members.size(), 20u);
        // Members and children were added in the same order, so member i of a copy must be that
        // copy's own child i, not the template's or the other copy's.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(r->members[size_t(i)].Get(), copy->GetChild(i)) << i;
        EXPECT_EQ(r->outside.Get(), &outside);
    }
}

}  // namespace
