/*
 * Builds tiny scenes and compares the fault texts that SceneBuilder reports with the expected
 * ones. References are wired through Ref and keys are declared through KeyName and UniqueKey;
 * Check then turns whatever is unset or repeated into strings that name the place. The fixture's
 * Build runs that whole path inside the scene callback, while two tests call BuildScene
 * themselves, one to check again after the scene has changed and one to read the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "scenes/SceneBuilder.h"

using namespace kh;

namespace {

struct Wired : Component {
    KH_COMPONENT(Wired)
    Handle<Object> target;
    std::vector<Handle<Object>> targets;
};

bool Mentions(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

struct Builder : ::testing::Test {
    World world;
    // The builder lives no longer than the callback, so Check has to run in there; its result is
    // carried out through the captured vector.
    std::vector<std::string> Build(const std::function<void(SceneBuilder&)>& fn) {
        std::vector<std::string> faults;
        world.BuildScene("t", [&](World& w) {
            SceneBuilder b(w);
            fn(b);
            faults = b.Check();
        });
        return faults;
    }
};

TEST_F(Builder, ASoundSceneHasNoFaults) {
    auto faults = Build([](SceneBuilder& b) {
        SceneNode a = b.Root("A").KeyName();
        SceneNode c = a.Child("C").At({1, 2, 3}).Tag("Thing");
        auto& w = c.Add<Wired>();
        b.Ref(w, "target", w.target, &a.Obj());
        b.Ref(w, "targets", w.targets, {&a.Obj(), &c.Obj()});
        b.UniqueKey("save key", "Bed_1", c.Obj());
        b.UniqueKey("save key", "Bed_2", a.Obj());
        a.Child("Same");
        c.Child("Same");  // a repeated name is fine where names are not keys
    });
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(Builder, MissingReferencesAreNamedWithTheirPlace) {
    auto faults = Build([](SceneBuilder& b) {
        SceneNode holder = b.Root("Yard").Child("Gate");
        auto& w = holder.Add<Wired>();
        // Object is spelled out because a bare nullptr gives the template nothing to deduce it
        // from.
        b.Ref<Object>(w, "target", w.target, nullptr);
        b.Ref(w, "targets", w.targets, {&holder.Obj(), nullptr});
        auto& empty = b.Root("Shed").Add<Wired>();
        b.Ref(empty, "targets", empty.targets, std::vector<Object*>{});
    });
    // One fault per Ref call, in call order: a list with one good entry and one null counts once,
    // and an empty list counts as not set.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "Yard/Gate: Wired.target is not set");
    EXPECT_EQ(faults[1], "Yard/Gate: Wired.targets is not set");
    EXPECT_EQ(faults[2], "Shed: Wired.targets is not set");
}

TEST_F(Builder, AReferenceWhoseTargetIsGoneIsReportedOnTheNextCheck) {
    // Held outside the callback so that the same builder can check twice, before and after the
    // target is destroyed.
    std::unique_ptr<SceneBuilder> builder;
    Object* doomed = nullptr;
    world.BuildScene("t", [&](World& w) {
        builder = std::make_unique<SceneBuilder>(w);
        doomed = &builder->Root("Doomed").Obj();
        auto& c = builder->Root("Keeper").Add<Wired>();
        builder->Ref(c, "target", c.target, doomed);
    });
    EXPECT_TRUE(builder->Check().empty());
    world.Destroy(doomed);
    world.Frame(0.02f);
    EXPECT_TRUE(Mentions(builder->Check(), "Keeper: Wired.target is not set"));
}

TEST_F(Builder, RepeatedKeysAreFaults) {
    auto faults = Build([](SceneBuilder& b) {
        b.Root("ActionButton").KeyName();
        // This one never calls KeyName, yet it counts: one marked object is enough to make every
        // other bearer of the name a fault.
        b.Root("Panel").Child("ActionButton");
        SceneNode bed1 = b.Root("Bed1"), bed2 = b.Root("Bed2");
        b.UniqueKey("save key", "Bed", bed1.Obj());
        b.UniqueKey("save key", "Bed", bed2.Obj());
        b.UniqueKey("item id", "Bed", bed2.Obj());  // another kind of key may repeat the text
    });
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_TRUE(Mentions(faults, "'ActionButton' is a key but 2 objects carry it"));
    EXPECT_TRUE(Mentions(faults, "save key 'Bed' is used by both Bed1 and Bed2"));
}

TEST_F(Builder, CheckAndLogWritesEveryFaultAsAnError) {
    LogCapture log;
    // Starts as true, so a false afterwards can only have come from CheckAndLog.
    bool sound = true;
    world.BuildScene("Broken", [&](World& w) {
        SceneBuilder b(w);
        auto& c = b.Root("Lonely").Add<Wired>();
        b.Ref<Object>(c, "target", c.target, nullptr);
        sound = b.CheckAndLog();
    });
    EXPECT_FALSE(sound);
    // The prefix is the name given to BuildScene, followed by the same text that Check would
    // return.
    EXPECT_TRUE(log.Contains("Scene 'Broken': Lonely: Wired.target is not set"));
}

}  // namespace
