/*
 * Tears down trees in which OnDestroy switches a hidden child with a body and a collider back on.
 * After each teardown no engine list may keep an entry, and one more frame must run.
 */
#include "PhysicsFixture.h"
#include "platform/core/EngineLists.h"
#include "platform/core/RevivingTeardown.h"

using namespace kh;
using kh::test::PhysicsFixture;

namespace {

using Membership = PhysicsFixture;

TEST_F(Membership, NothingFreedStaysInThePhysicsWorldWhenHooksSwitchPartsOfTheTreeOn) {
    test::TearDownReviving(
        world,
        [](Object& child) {
            child.AddComponent<Rigidbody>();
            child.AddComponent<BoxCollider>();
        },
        [&] {
            EXPECT_EQ(EngineLists::Leftovers(world), 0u);
            world.Frame(0.02f);  // a physics step over whatever is still listed
        });
}

}  // namespace
