/*
 * Drops, pushes, carries and teleports rigid bodies and checks where they end up. Each test builds
 * its scene with the fixture's helpers, advances it with Steps at 0.02 s a step, and reads poses
 * back from the objects, so the syncing between transforms and the simulation is tested along with
 * the motion. Expected resting heights follow from half the box height above the surface.
 */
#include "PhysicsFixture.h"

using namespace kh;
using namespace kh::test;

namespace {

struct Bodies : PhysicsFixture {};

TEST_F(Bodies, FallAndComeToRestOnWhateverGroundIsThere) {
    Floor();
    // A body whose only collider is a child hanging below its origin.
    Object& crate = Make("crate", {0, 5, 0});
    Body(crate, 10);
    // The position is in world space even with a parent. The skid spans y 4.5 to 5, so its
    // underside is 0.5 below the crate's origin and the crate must come to rest at y = 0.5.
    Box("skid", {0, 4.75f, 0}, {1, 0.5f, 1}, &crate);
    // A floor of triangles and a terrain, each with a box dropped onto it.
    auto quad = std::make_shared<TriangleMesh>();
    quad->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    // The corner order makes both triangles face up: for 0, 2, 1 the cross product of the two
    // edges from corner 0 points along +y.
    quad->indices = {0, 2, 1, 0, 3, 2};
    Make("deck", {10, 1, 0}).AddComponent<MeshCollider>().mesh = quad;
    Object& onDeck = Box("onDeck", {10, 3, 0}, {1, 1, 1});
    Body(onDeck);
    auto grid = std::make_shared<HeightGrid>();
    grid->samplesX = grid->samplesZ = 3;
    grid->size = {8, 8};
    grid->heights.assign(9, 2.0f);
    // The grid extends from its object's corner, not around its centre: 8 m from (-24, -4) puts
    // the middle at (-20, 0), right under the box.
    Make("hill", {-24, 0, -4}).AddComponent<TerrainCollider>().grid = grid;
    Object& onHill = Box("onHill", {-20, 4, 0}, {1, 1, 1});
    Body(onHill);

    Steps(150);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(onDeck.Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(onHill.Position().y, 2.5f, 0.02f);
    EXPECT_NEAR(crate.GetComponent<Rigidbody>()->Velocity().Length(), 0, 0.01f);
    EXPECT_NEAR(crate.Position().x, 0, 0.01f);
}

TEST_F(Bodies, FallFreelyAtGravity) {
    Object& stone = Box("stone", {0, 100, 0}, {1, 1, 1});
    auto& rb = Body(stone);
    Steps(50);  // one second
    EXPECT_NEAR(rb.Velocity().y, -9.81f, 0.05f);
    // The tolerance leaves room for stepping: updating velocity before position over 50 steps
    // falls about 5.00 m, against 4.905 m by the formula.
    EXPECT_NEAR(stone.Position().y, 100 - 0.5f * 9.81f, 0.15f);
    rb.useGravity = false;
    rb.SetVelocity({});
    Steps(10);
    EXPECT_NEAR(rb.Velocity().Length(), 0, 1e-4f);
}

TEST_F(Bodies, AForceActsOverTheNextStepOnly) {
    Object& half = Box("half", {0, 10, 0}, {0.5f, 0.5f, 0.5f});
    auto& rb = Body(half, 2);
    rb.useGravity = false;
    Steps(1);
    rb.AddForce({250, 0, 0});
    Steps(1);
    // 250 N for 0.02 s on 2 kg gives 2.5 m/s. The same speed after five more steps shows that the
    // force was not applied again.
    EXPECT_NEAR(rb.Velocity().x, 250 * 0.02f / 2, 1e-3f);
    Steps(5);
    EXPECT_NEAR(rb.Velocity().x, 2.5f, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirParentsAndHoldStill) {
    Floor();
    Object& player = Make("player", {0, 1, 0});
    Object& hold = Make("hold", {0, 1.5f, 1}, &player);
    Object& item = Box("item", {0, 1.5f, 1}, {0.3f, 0.3f, 0.3f}, &hold);
    auto& rb = Body(item, 1, true);
    Steps(20);
    EXPECT_NEAR(item.Position().y, 1.5f, 1e-5f);
    // Moves the grandparent, not the item. The item's world x becomes 5 while its z stays 1, which
    // is where the ray comes down, with no step in between.
    player.SetPosition({5, 1, 0});
    EXPECT_EQ(RayName({5, 10, 1}, {0, -1, 0}), "item");  // its collider came along at once
    // Dropped: dynamic again, it falls from where it is.
    item.SetParent(nullptr);
    rb.SetKinematic(false);
    Steps(100);
    EXPECT_NEAR(item.Position().x, 5, 0.02f);
    EXPECT_NEAR(item.Position().y, 0.15f, 0.02f);
}

TEST_F(Bodies, ATeleportKeepsTheBodyWhereItWasPut) {
    Floor();
    Object& barrel = Box("barrel", {0, 0.5f, 0}, {1, 1, 1});
    Body(barrel);
    // Lets the barrel settle first, so the teleport has to override a pose the simulation already
    // holds.
    Steps(30);
    barrel.SetPosition({7, 3, 7});
    barrel.SetRotation(Quat::Euler(0, 90, 0));
    Steps(1);
    EXPECT_NEAR(barrel.Position().x, 7, 1e-3f);
    Steps(100);
    EXPECT_NEAR(barrel.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(AngleBetween(barrel.Rotation(), Quat::Euler(0, 90, 0)), 0, 1);
}

TEST_F(Bodies, ACentreOfMassBeyondTheBaseTipsABoxOver) {
    Floor();
    Object& upright = Box("upright", {0, 1, 0}, {0.5f, 2, 0.5f});
    Body(upright, 5);
    Object& tipping = Box("tipping", {5, 1, 0}, {0.5f, 2, 0.5f});
    // The base reaches only 0.25 from the middle, so a centre of mass 0.6 out lies past its edge
    // and the box must topple. The next check shows that shifting it does not move the object
    // itself.
    Body(tipping, 5).SetCenterOfMass({0.6f, 0, 0});
    EXPECT_EQ(tipping.Position(), (Vec3{5, 1, 0}));
    Steps(150);
    EXPECT_GT(upright.Up().y, 0.99f);
    EXPECT_LT(tipping.Up().y, 0.2f);
}

TEST_F(Bodies, DetectCollisionsOffAndIgnoredLayersFallThrough) {
    Floor();
    Object& carried = Box("carried", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    Body(carried).detectCollisions = false;
    Object& phantom = Box("phantom", {3, 1, 0}, {0.5f, 0.5f, 0.5f});
    phantom.SetLayer(9);
    Body(phantom);
    physics.IgnoreLayerCollision(0, 9);
    // The control: same size and height but with collisions left on, so it must land at half its
    // 0.5 m height.
    Object& crate = Box("crate", {-3, 1, 0}, {0.5f, 0.5f, 0.5f});
    Body(crate);
    Steps(1);
    EXPECT_EQ(RayName({0, 5, 0}, {0, -1, 0}), "floor");  // nor does a ray see it
    Steps(60);
    EXPECT_LT(carried.Position().y, -2);
    EXPECT_LT(phantom.Position().y, -2);
    EXPECT_NEAR(crate.Position().y, 0.25f, 0.02f);
}

TEST_F(Bodies, APartOnAnotherLayerIsForQueriesOnly) {
    Floor();
    Object& cart = Box("cart", {0, 0.5f, 0}, {1, 1, 1});
    Body(cart, 50);
    // Spans x 1 to 5 and y 0 to 2, so the crate dropped at x = 3 has to pass through it.
    Object& guide = Box("guide", {3, 1, 0}, {4, 2, 2}, &cart);  // reaches out over the floor
    guide.SetLayer(10);
    Object& crate = Box("crate", {3, 3, 0}, {0.5f, 0.5f, 0.5f});
    Body(crate);
    Steps(100);
    EXPECT_NEAR(crate.Position().y, 0.25f, 0.02f);  // fell through the guide
    EXPECT_NEAR(cart.Position().x, 0, 0.01f);       // and did not push the cart
    RaycastHit hit;
    // Aimed beside the crate, which reaches only to x = 3.25 and z = 0.25, so the guide is the
    // first thing in the way. The hit names the child as object but the cart's body as rigidbody.
    ASSERT_TRUE(Physics::Raycast({3.5f, 10, 0.5f}, {0, -1, 0}, hit, 20, kAllLayers));
    EXPECT_EQ(hit.object, &guide);
    EXPECT_EQ(hit.rigidbody, cart.GetComponent<Rigidbody>());
}

TEST_F(Bodies, AStaticColliderMovedByCodeWakesWhatRestsOnIt) {
    Object& shelf = Box("shelf", {0, 1, 0}, {2, 0.2f, 2});
    // The shelf's top is at 1.1 and half the jar is 0.25, so the jar starts out resting at 1.35.
    Object& jar = Box("jar", {0, 1.35f, 0}, {0.5f, 0.5f, 0.5f});
    Body(jar);
    Steps(200);  // long enough to fall asleep
    // There is no floor in this test, so a woken jar falls about 1.8 m in 0.6 s and ends below
    // zero. One left asleep would hang at 1.35.
    shelf.SetActive(false);
    Steps(30);
    EXPECT_LT(jar.Position().y, 0);
}

}  // namespace
