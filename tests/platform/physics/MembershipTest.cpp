#include "PhysicsFixture.h"
#include "platform/core/EngineLists.h"

using namespace kh;
using kh::test::PhysicsFixture;

namespace {

// On its way out it switches on a hidden child with a body and a collider.
struct RevivesChild : Component {
    KH_COMPONENT(RevivesChild)
    void OnDisable() override { GetObject().GetChild(0)->SetActive(true); }
};

using Membership = PhysicsFixture;

TEST_F(Membership, NothingFreedStaysInThePhysicsWorldWhenHooksSwitchPartsOfTheTreeOn) {
    for (bool byUnload : {false, true}) {
        SCOPED_TRACE(byUnload ? "scene unload" : "destroy");
        Object* dying = nullptr;
        world.BuildScene("t", [&](World& w) {
            dying = &w.CreateObject("Dying");
            Object& crate = w.CreateObject("Crate", dying);
            crate.AddComponent<Rigidbody>();
            crate.AddComponent<BoxCollider>();
            crate.SetActive(false);
            dying->AddComponent<RevivesChild>();
        });
        world.Frame(0.02f);
        if (byUnload) {
            world.BuildScene("empty", [](World&) {});
        } else {
            world.Destroy(dying);
            world.Frame(0.02f);
        }
        EXPECT_EQ(EngineLists::Leftovers(world), 0u);
        world.Frame(0.02f);  // a step over whatever is still listed
    }
}

}  // namespace
