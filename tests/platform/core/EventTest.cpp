/*
 * Raises one static Event and records who was called, while subscribers are added, disabled or
 * destroyed, some of them in the middle of the raise. Listener subscribes while it is enabled and
 * writes its id into the fixture's calls before running its optional onRaise hook, so a hook can
 * already see its own call. The Event outlives each test's World, so TearDown clears it.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"

using namespace kh;

namespace {

Event& Shared() {
    static Event e;
    return e;
}

struct Listener : Component {
    KH_COMPONENT(Listener)
    std::vector<int>* calls = nullptr;
    int id = 0;
    std::function<void(Listener&)> onRaise;
    void OnEnable() override { Shared().Add(this, &Listener::Handle); }
    void OnDisable() override { Shared().Remove(this, &Listener::Handle); }
    void Handle() {
        calls->push_back(id);
        if (onRaise) onRaise(*this);
    }
};

struct Events : ::testing::Test {
    World world;
    std::vector<int> calls;
    Listener& Make(int id) {
        auto& l = world.CreateObject("l" + std::to_string(id)).AddComponent<Listener>();
        l.calls = &calls;
        l.id = id;
        return l;
    }
    void TearDown() override { Shared().Clear(); }
};

TEST_F(Events, CalledInSubscriptionOrderOverASnapshot) {
    Listener& a = Make(1);
    Make(2);
    a.onRaise = [&](Listener&) {
        // The guard holds in the second raise too, because calls was cleared: another listener
        // with id 3 joins, again too late to be called, so the result is 1, 2, 3 and not 1, 2, 3,
        // 3.
        if (calls.size() == 1) Make(3);  // added during the raise: not called now
    };
    Shared().Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    Shared().Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(Events, RemovalDuringARaiseIsSafe) {
    Listener& a = Make(1);
    Listener& b = Make(2);
    // Disabling b unsubscribes it through OnDisable. It was subscribed when the raise began, yet
    // must be skipped.
    a.onRaise = [&](Listener&) { b.SetEnabled(false); };
    Shared().Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(Shared().Count(), 1u);
}

TEST_F(Events, DestroyedSubscribersAreNeverCalledAndHiddenOnesStillAre) {
    struct Sticky : Component {  // never unsubscribes itself
        KH_COMPONENT(Sticky)
        int* hits = nullptr;
        // Subscribed in Awake with no matching Remove, so the Event itself has to notice that the
        // component is gone.
        void Awake() override { Shared().Add(this, &Sticky::Hit); }
        void Hit() { ++*hits; }
    };
    int hits = 0;
    Object& o = world.CreateObject("s");
    o.AddComponent<Sticky>().hits = &hits;
    o.SetActive(false);
    Shared().Raise();
    EXPECT_EQ(hits, 1);  // hidden object: still runs
    world.Destroy(&o);
    world.Frame(0.02f);
    Shared().Raise();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Shared().Count(), 0u);
}

TEST_F(Events, RaiseWithNoSubscribersAndStaticSubscribers) {
    Shared().Raise();
    int n = 0;
    // Only the address matters: it names the subscription for RemoveStatic.
    static int key;
    Shared().AddStatic(&key, [&] { ++n; });
    Shared().Raise();
    Shared().RemoveStatic(&key);
    Shared().Raise();
    EXPECT_EQ(n, 1);
}

}  // namespace
