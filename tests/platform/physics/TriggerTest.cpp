/*
 * Moves, switches, rescales and destroys objects around a trigger volume and compares the enter
 * and exit lines its log collects with the exact list expected. Reports are gathered by running a
 * physics step after the scene has changed, so each check follows at least one step. Longer
 * stories are tables of beats run in order on one scene, where a beat depends on the state the
 * earlier ones left. The log belongs to the fixture and is shared by the loggers a test attaches
 * to it, so it is cleared between phases.
 */
#include "PhysicsFixture.h"

using namespace kh;
using namespace kh::test;

namespace {

using Lines = std::vector<std::string>;

struct Triggers : PhysicsFixture {
    Lines log;
    Object* zone = nullptr;
    void SetUp() override {
        Floor();
        // Spans x and z from -2 to 2 and y from 0 to 2, resting on the floor. The positions in the
        // tests are chosen against these edges.
        zone = &Trigger("zone", {0, 1, 0}, {4, 2, 4}, &log);
    }
    // A kinematic crate moved by code.
    Object& Crate(const std::string& name, Vec3 at) {
        Object& o = Box(name, at, {0.5f, 0.5f, 0.5f});
        // Kinematic, so it stays where a test puts it instead of falling.
        Body(o, 1, true);
        return o;
    }
};

// Each step of a script acts on the scene, runs one physics step and checks the reports.
struct Beat {
    const char* what;
    // May be null for a beat that just lets a step pass.
    std::function<void()> act;
    Lines expected;
};

void Play(Triggers& t, const std::vector<Beat>& beats) {
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.what);
        // Cleared before the act, so a report raised during the act itself would count as well. An
        // empty expected list therefore asserts silence for the whole beat.
        t.log.clear();
        if (b.act) b.act();
        t.Steps(1);
        EXPECT_EQ(t.log, b.expected);
    }
}

// Moving out raises an exit, while deactivating, disabling the collider or destroying the object
// ends the pair silently. The same silence holds when the volume itself is deactivated. Coming
// back after such an end is a fresh entry and is reported again. The crate must not be used after
// the beat that destroys it.
TEST_F(Triggers, EnterAndExitWithoutExitOnDeactivationOrDestruction) {
    Object& crate = Crate("crate", {10, 1, 0});
    Play(*this,
         {
             {"outside", nullptr, {}},
             {"moved in",
              [&] {
                  crate.SetPosition({0, 1, 0});
              },
              {"enter crate"}},
             {"staying", nullptr, {}},
             {"moved out",
              [&] {
                  crate.SetPosition({10, 1, 0});
              },
              {"exit crate"}},
             {"back in",
              [&] {
                  crate.SetPosition({1, 1, 0});
              },
              {"enter crate"}},
             {"deactivated inside", [&] { crate.SetActive(false); }, {}},
             {"activated inside", [&] { crate.SetActive(true); }, {"enter crate"}},
             {"its collider switched off", [&] { crate.GetComponent<BoxCollider>()->SetEnabled(false); }, {}},
             {"switched on again",
              [&] { crate.GetComponent<BoxCollider>()->SetEnabled(true); },
              {"enter crate"}},
             {"the volume deactivated", [&] { zone->SetActive(false); }, {}},
             {"the volume back", [&] { zone->SetActive(true); }, {"enter crate"}},
             {"destroyed inside", [&] { world.Destroy(&crate); }, {}},
             {"gone", nullptr, {}},
         });
}

TEST_F(Triggers, ReportWhateverComesIn) {
    // Covers z 1.25 to 1.75, inside the volume but off the player's path along z = 0.
    Object& dropped = Box("dropped", {0, 4, 1.5f}, {0.5f, 0.5f, 0.5f});  // beside the walk
    Body(dropped, 2);
    Object& player = Make("player", {-8, 0.05f, 0});
    player.SetTag("Player");
    auto& mover = player.AddComponent<CharacterController>();
    mover.center = {0, 1, 0};
    Steps(60);  // the dynamic box falls in and settles
    EXPECT_EQ(log, (Lines{"enter dropped"}));
    log.clear();
    // 60 moves of 0.2 carry the player 12 along x, from -8 to 4, in at one side of the volume and
    // out at the other. The small downward part keeps it on the floor. The dropped box still lies
    // inside and must add no line.
    for (int i = 0; i < 60; ++i) {
        mover.Move({0.2f, -0.02f, 0});
        Steps(1);
    }
    EXPECT_EQ(log, (Lines{"enter player", "exit player"}));
}

TEST_F(Triggers, AHeldToolMovedByItsParentMeetsAStillLog) {
    Object& hand = Make("hand", {10, 1, 10});
    Object& axe = Box("axe", {10, 1, 10.5f}, {0.2f, 0.2f, 0.6f}, &hand);
    axe.GetComponent<BoxCollider>()->SetTrigger(true);
    axe.AddComponent<TriggerLog>().lines = &log;
    Object& stump = Box("stump", {0, 0.25f, 10}, {0.6f, 0.5f, 0.6f});
    Box("log", {0, 0.7f, 10}, {0.3f, 0.4f, 0.3f}, &stump);
    Steps(2);
    EXPECT_EQ(log, Lines{});
    // The axe hangs 0.5 ahead of the hand, so its centre comes to {0, 0.9, 10} and it covers y 0.8
    // to 1.0. The log reaches from 0.5 to 0.9 and is cut by 0.1; the stump ends at 0.5. Neither
    // side has a body, so the move by the parent alone must produce the pair.
    hand.SetPosition({0, 0.9f, 9.5f});
    Steps(1);
    EXPECT_EQ(log, (Lines{"enter log"}));  // the blade is above the stump
    log.clear();
    Steps(3);  // held still: the pairs stand
    EXPECT_EQ(log, Lines{});
    hand.SetPosition({0, 3, 9.5f});
    Steps(1);
    EXPECT_EQ(log, (Lines{"exit log"}));
}

TEST_F(Triggers, StaticVolumesOverStaticSceneryStayQuiet) {
    // Overlaps the volume from the start. Volume, floor and counter have no body and do not move.
    Box("counter", {0, 0.5f, 0}, {1, 1, 1});
    Steps(3);
    EXPECT_EQ(log, Lines{});  // neither the floor nor the counter is reported
}

TEST_F(Triggers, CountPerColliderOfACompoundBody) {
    Object& car = Make("car", {10, 1, 0});
    Body(car, 1, true);
    Box("cab", {10, 1, 0.5f}, {1, 1, 1}, &car);
    Box("bed", {10, 1, -0.5f}, {1, 1, 1}, &car);
    Steps(1);
    car.SetPosition({0, 1, 0});
    Steps(1);
    // Both boxes enter in the same step, and the order of their two lines is not part of the rule
    // tested.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Lines{"enter bed", "enter cab"}));
    log.clear();
    car.SetActive(false);  // getting out of sight this way raises nothing
    Steps(1);
    EXPECT_EQ(log, Lines{});
}

TEST_F(Triggers, TwoTriggersMeetWhenOneMoves) {
    Lines other;
    Object& bag = Trigger("bag", {10, 1, 0}, {0.5f, 0.5f, 0.5f}, &other);
    Steps(1);
    // The bag's lower face is at 0.2 - 0.25 = -0.05, just under the floor's top.
    bag.SetPosition({0, 0.2f, 0});  // into the volume, and sunk into the floor
    Steps(1);
    EXPECT_EQ(log, (Lines{"enter bag"}));
    std::sort(other.begin(), other.end());
    // The bag hears of the static floor because the bag itself was moved; the volume, resting on
    // the same floor, reports nothing of it.
    EXPECT_EQ(other, (Lines{"enter floor", "enter zone"}));
}

TEST_F(Triggers, FollowTheTriggerFlagTheLayerMatrixAndDetectCollisions) {
    Object& crate = Crate("crate", {10, 1, 0});
    Object& ghost = Crate("ghost", {10, 1, 3});
    ghost.SetLayer(9);
    // The ghost is held back by the layer matrix and carried by its body's flag, so one of the
    // three crates that come in together is reported. Lifting either bar later raises the missing
    // enter although nothing moves. Making the volume solid ends the pair without an exit.
    physics.IgnoreLayerCollision(0, 9);
    Object& carried = Crate("carried", {10, 1, -3});
    carried.GetComponent<Rigidbody>()->detectCollisions = false;
    Play(*this,
         {
             {"all three moved in",
              [&] {
                  crate.SetPosition({0, 1, 0});
                  ghost.SetPosition({0, 1, 1});
                  carried.SetPosition({0, 1, -1});
              },
              {"enter crate"}},
             {"the volume made solid", [&] { zone->GetComponent<BoxCollider>()->SetTrigger(false); }, {}},
             {"a trigger again",
              [&] { zone->GetComponent<BoxCollider>()->SetTrigger(true); },
              {"enter crate"}},
             {"detection back on",
              [&] { carried.GetComponent<Rigidbody>()->detectCollisions = true; },
              {"enter carried"}},
             {"layers meet again", [&] { physics.IgnoreLayerCollision(0, 9, false); }, {"enter ghost"}},
         });
}

// Hooks may tear down what they are told about.
struct Closer : Component {
    KH_COMPONENT(Closer)
    void OnTriggerEnter(Collider& other) override { other.GetObject().SetActive(false); }
};

TEST_F(Triggers, HooksThatDeactivateTheOtherSideStopFurtherCalls) {
    zone->AddComponent<Closer>();  // after the log, before a second log
    // Hooks run in the order the components were added: first log, Closer, then this one. It
    // writes to the same lines, so a call to it would show as a second "enter crate".
    zone->AddComponent<TriggerLog>().lines = &log;
    Object& crate = Crate("crate", {0, 1, 0});
    Steps(1);
    EXPECT_EQ(log, (Lines{"enter crate"}));  // the second log never hears of it
    EXPECT_FALSE(crate.ActiveSelf());
    // Another step must bring neither an exit nor a new entry for the deactivated crate.
    Steps(1);
    EXPECT_EQ(log, (Lines{"enter crate"}));
}

// A collider that stays inside a volume stays paired when it re-joins the physics world
// because its parent body or its scale changed; only really leaving ends the pair.
TEST_F(Triggers, ARejoinForANewBodyOrScaleKeepsThePair) {
    Object& cart = Make("cart", {0, 1, 0});
    Object& crate = Box("crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, &cart);
    // During the beats the crate's collider passes from this body to its parent's and then to
    // none. It stays at the same place, so the log must stay silent throughout.
    Body(crate, 1, true);
    Rigidbody* cartBody = nullptr;
    // The near face is at 2.6 - 0.25 = 2.35, outside the volume's edge at 2. At scale 3 it is at
    // 2.6 - 0.75 = 1.85, inside. This enter is reported although neither side has a body, because
    // the stone changed.
    Object& stone = Box("stone", {2.6f, 0.5f, 0}, {0.5f, 0.5f, 0.5f});  // static, just outside
    Play(*this,
         {
             {"the crate comes in", nullptr, {"enter crate"}},
             {"its parent gets a body of its own", [&] { cartBody = &Body(cart, 5, true); }, {}},
             {"the crate's own body goes", [&] { world.Destroy(crate.GetComponent<Rigidbody>()); }, {}},
             {"the parent's body goes too", [&] { world.Destroy(cartBody); }, {}},
             {"the crate grows",
              [&] {
                  crate.SetLocalScale({1.5f, 1.5f, 1.5f});
              },
              {}},
             {"the stone grows into the volume",
              [&] {
                  stone.SetLocalScale({3, 3, 3});
              },
              {"enter stone"}},
             {"the crate leaves",
              [&] {
                  crate.SetPosition({10, 1, 0});
              },
              {"exit crate"}},
             {"and shrinks out of it",
              [&] {
                  stone.SetLocalScale({1, 1, 1});
              },
              {"exit stone"}},
         });
}

// A volume carried without a body (a walker's stop volume) that ignores static scenery
// meets what moves and nothing of the ground or the buildings it passes.
TEST_F(Triggers, AVolumeThatIgnoresStaticSceneryMeetsOnlyWhatMoves) {
    zone->GetComponent<BoxCollider>()->ignoresStaticScenery = true;
    Box("wall", {6, 1, 0}, {1, 2, 1});
    Object& crate = Crate("crate", {12, 1, 0});
    Play(*this, {
                    {"moved into the floor and the wall",
                     [&] {
                         // The volume now covers x 3.5 to 7.5 and reaches down to y = -0.1, so it
                         // cuts both the wall and the floor.
                         zone->SetPosition({5.5f, 0.9f, 0});
                     },
                     {}},
                    {"moved onto the crate",
                     [&] {
                         // The crate has not moved yet, but its kinematic body sets it apart from
                         // static scenery.
                         zone->SetPosition({12, 0.9f, 0});
                     },
                     {"enter crate"}},
                    {"the crate moved off",
                     [&] {
                         crate.SetPosition({20, 1, 0});
                     },
                     {"exit crate"}},
                    {"the option off: the floor counts again",
                     [&] {
                         zone->GetComponent<BoxCollider>()->ignoresStaticScenery = false;
                         // Covers x 9 to 13, clear of the wall and of the crate at 20, which
                         // leaves the floor as the one thing to report.
                         zone->SetPosition({11, 0.9f, 0});
                     },
                     {"enter floor"}},
                });
}

}  // namespace
