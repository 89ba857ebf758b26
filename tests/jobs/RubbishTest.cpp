/*
 * Follows rubbish bags from a bin into the hand, onto a loading box and into a dumpster, and
 * checks how bins fill up from day to day. RubbishWorld builds the scene for the bag tests with
 * one labelled object in view; the tests then call the action components directly and step frames
 * between the presses. Results are read from the children of the hand and of the target, from the
 * message text, and from a count kept both in a static and in the preference store. BuildRubbish
 * must run before the handles are used, since it fills them, resets that count and starts the job.
 */
#include <gtest/gtest.h>

#include "jobs/ActivateTrash.h"
#include "jobs/CarJobScene.h"
#include "jobs/DropTrash.h"
#include "jobs/TakeFromCar.h"
#include "jobs/TakeTrash.h"
#include "jobs/TrashCounter.h"
#include "jobs/UploadTrash.h"
#include "platform/base/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Random.h"
#include "world_time/TimeController.h"

using namespace kh;
using namespace kh::test;

namespace {

// Compares component by component with a tolerance of 1e-4, because positions taken through a
// rotated transform rarely come back bit for bit.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The rubbish job running, its four bag actions on one object, and what the player looks
// at 2.5 m ahead of the eye: whatever a test puts there.
struct RubbishWorld : CarJobWorld {
    // The two bags are templates and are only ever copied from; target is the live object in view.
    // These handles stay unset until BuildRubbish has run.
    Handle<Object> handBag, stackedBag, target;
    Handle<TakeTrash> take;
    Handle<UploadTrash> upload;
    Handle<TakeFromCar> fromCar;
    Handle<TrashCounter> counter;

    // Gives an action the same job trigger, hand and two buttons as the others. It is a template
    // because it relies only on the field names, which all four component types share.
    template <class C>
    void Wire(C& c) {
        c.trashTrigger = rubbish;
        c.materialHold = hold;
        c.universalButton = action;
        c.dropButton = drop;
    }

    // `label` on a solid box in view; `size` is the box's.
    void BuildRubbish(const char* label, Vec3 size = {2, 1, 2}, Vec3 stackedSize = {0.5f, 0.5f, 0.5f},
                      float yaw = 30) {
        // The store and the static count outlive a world, so bags counted by an earlier test would
        // otherwise carry over into this one.
        PreferenceStore::DeleteAll();
        TrashCounter::numberTrash = 0;
        BuildJobs(false, [&](World& w) {
            Object& hb = w.CreateTemplate("TrashBag");
            hb.AddComponent<MyObjectTag>().objectTag = "TrashBag";
            // Trigger and kinematic are the state of a carried bag; the drop test relies on both
            // being on here when it expects them to be off on the ground.
            hb.AddComponent<BoxCollider>().SetTrigger(true);
            hb.AddComponent<Rigidbody>().SetKinematic(true);
            handBag = &hb;
            Object& sb = w.CreateTemplate("TrashBagStacked");
            // A zero stackedSize.x leaves the bag without a renderer, which is how a test gets a
            // bag that has no size to measure.
            if (stackedSize.x > 0) sb.AddComponent<MeshRenderer>(Primitives::Box(stackedSize), nullptr);
            stackedBag = &sb;
            Object& actions = w.CreateObject("RubbishJob");
            auto& tt = actions.AddComponent<TakeTrash>();
            Wire(tt);
            tt.bagTemplate = &hb;
            auto& ut = actions.AddComponent<UploadTrash>();
            Wire(ut);
            ut.trashBagTemplate = &sb;
            auto& fc = actions.AddComponent<TakeFromCar>();
            Wire(fc);
            fc.bagTemplate = &hb;
            auto& tc = actions.AddComponent<TrashCounter>();
            Wire(tc);
            take = &tt, upload = &ut, fromCar = &fc, counter = &tc;
            Object& thing = w.CreateObject(label);
            thing.SetPosition({0, 1.65f, 2.5f});
            // The default yaw of 30 degrees makes sure that bags are laid out along the box's own
            // axes; an unturned box would hide a layout done in world axes.
            thing.SetRotation(Quat::Euler(0, yaw, 0));
            thing.AddComponent<BoxCollider>().size = size;
            thing.AddComponent<MyObjectTag>().objectTag = label;
            target = &thing;
        });
        rubbish->SetWorkState(true);
    }
    // Puts a copy of the hand bag straight under the hold point, without going through TakeTrash,
    // so a test can fill the hand whatever the target is. One frame passes before the bag is
    // returned.
    Object& BagInHand() {
        Object& bag = world.Instantiate(*handBag, hold.Get());
        Frames(1);
        return bag;
    }
};

}  // namespace

TEST(UploadTrash, TheGridOfABoxAgainstTheBagSize) {
    struct Case {
        Vec3 box, bag;
        int columns, rows;
    };
    // Columns are box x over bag x and rows box z over bag z, both rounded down: 2 / 0.6 = 3.33
    // gives 3 and 2 / 0.9 = 2.22 gives 2. A box narrower than the bag gives 0 columns but keeps
    // its rows, while a bag with a zero side gives 0 by 0.
    const Case cases[] = {
        {{2, 1, 2}, {0.5f, 0.5f, 0.5f}, 4, 4}, {{1.62f, 1, 2.02f}, {0.4f, 0.5f, 0.5f}, 4, 4},
        {{2, 1, 2}, {0.6f, 0.5f, 0.9f}, 3, 2}, {{0.3f, 1, 2}, {0.5f, 0.5f, 0.5f}, 0, 4},
        {{2, 1, 2}, {0, 0, 0}, 0, 0},          {{2, 1, 2}, {0.5f, 0.5f, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        const UploadTrash::Grid g = UploadTrash::GridFor(c.box, c.bag);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.rows, c.rows);
    }
}

// A 2 by 2 box holds 4 by 4 bags of 0.5 in a single layer, so the limit is 16 even though the box
// is 1 high.
TEST(UploadTrash, SixteenBagsFillTheTwoByTwoBoxFromItsCornerAndTheSeventeenthIsRefused) {
    RubbishWorld t;
    t.BuildRubbish("TrashZone");
    for (int i = 0; i < 16; ++i) {
        t.BagInHand();
        t.upload->Load();
        t.Frames(3);
    }
    ASSERT_EQ(t.target->ChildCount(), 16);
    // The first centre lies half a bag inside the corner: x = -1 + 0.25, z = 1 - 0.25, and y =
    // -0.5 + 0.25 puts the bag on the bottom of the box. The next bag goes 0.5 further along x,
    // and the fifth opens a new row 0.5 back along z.
    ExpectNear(t.target->InverseTransformPoint(t.target->GetChild(0)->Position()), {-0.75f, -0.25f, 0.75f});
    ExpectNear(t.target->InverseTransformPoint(t.target->GetChild(1)->Position()), {-0.25f, -0.25f, 0.75f});
    ExpectNear(t.target->InverseTransformPoint(t.target->GetChild(4)->Position()), {-0.75f, -0.25f, 0.25f});
    EXPECT_LT(AngleBetween(t.target->GetChild(4)->Rotation(), t.target->Rotation()), 0.01f);
    EXPECT_EQ(t.hold->ChildCount(), 0);

    Object& last = t.BagInHand();
    t.upload->Load();
    t.Frames(1);
    EXPECT_EQ(t.Message(), UploadTrash::kFullMessage);
    EXPECT_EQ(t.target->ChildCount(), 16);
    EXPECT_EQ(t.hold->GetChild(0), &last) << "the bag stays in the hand";
}

// A bag that cannot be measured gives an empty grid, so the player reads the same message as for a
// full box; only the log tells the real cause.
TEST(UploadTrash, ABagWithoutSizeFitsNowhereAndSaysSo) {
    RubbishWorld t;
    LogCapture log;
    t.BuildRubbish("TrashZone", {2, 1, 2}, {0, 0, 0});
    t.BagInHand();
    t.upload->Load();
    t.Frames(1);
    EXPECT_EQ(t.Message(), UploadTrash::kFullMessage);
    EXPECT_EQ(t.target->ChildCount(), 0);
    EXPECT_TRUE(log.ContainsSubstring("has no size"));
}

// Each block builds its own world, and the trace names the button whose press is being repeated or
// refused.
TEST(RubbishBags, SecondPressesCountOneBagAndAFullHandTakesNothing) {
    {
        SCOPED_TRACE("ЗАГРУЗИТЬ");
        RubbishWorld t;
        t.BuildRubbish("TrashZone");
        t.BagInHand();
        t.upload->Load();
        t.upload->Load();  // the same frame
        t.Frames(1);
        t.upload->Load();  // the offer is still there on the next frame
        t.Frames(3);
        EXPECT_EQ(t.target->ChildCount(), 1);
    }
    {
        SCOPED_TRACE("ВЫКИНУТЬ");
        RubbishWorld t;
        t.BuildRubbish("Dumpster");
        t.BagInHand();
        // Two presses in one frame and a third on the next must pay for one bag: the static, the
        // stored value and the sum in the message all have to agree on 1.
        t.counter->Throw();
        t.counter->Throw();
        t.Frames(1);
        t.counter->Throw();
        t.Frames(1);
        EXPECT_EQ(TrashCounter::numberTrash, 1);
        EXPECT_EQ(PreferenceStore::GetInt("numberTrash"), 1);
        EXPECT_EQ(t.Message(), "Вывезено мусора 1. Заработано 150");
    }
    {
        SCOPED_TRACE("ВЗЯТЬ from a bin with a bag in hand");
        RubbishWorld t;
        t.BuildRubbish("CanTrash");
        Object& held = t.BagInHand();
        t.take->Take();
        t.Frames(1);
        EXPECT_EQ(t.hold->ChildCount(), 1);
        EXPECT_EQ(t.hold->GetChild(0), &held);
        // The bin must stay active as well: a refused take may not use it up.
        EXPECT_TRUE(t.target->ActiveSelf());
    }
    {
        SCOPED_TRACE("ВЫГРУЗИТЬ with a bag in hand");
        RubbishWorld t;
        t.BuildRubbish("TrashZone");
        t.BagInHand();
        // Loads a bag first so that there is something to take out; with an empty box the refusal
        // would prove nothing about the full hand.
        t.upload->Load();
        t.Frames(3);
        t.BagInHand();
        t.fromCar->TakeOut();
        t.Frames(1);
        EXPECT_EQ(t.target->ChildCount(), 1);
        EXPECT_EQ(t.hold->ChildCount(), 1);
    }
}

TEST(RubbishBags, ABinBagGoesToTheHandCanBeDroppedAndIsTakenAgainFromTheGround) {
    RubbishWorld t;
    t.BuildRubbish("CanTrash");
    t.Frames(1);
    EXPECT_EQ(t.action->Caption()->text, "ВЗЯТЬ");
    t.take->Take();
    // The bin is hidden and the bag is in the hand as soon as Take returns, with no frame in
    // between.
    EXPECT_FALSE(t.target->ActiveSelf());
    ASSERT_EQ(t.hold->ChildCount(), 1);
    Object* bag = t.hold->GetChild(0);
    EXPECT_EQ(bag->LocalPosition(), (Vec3{1.04f, -0.17f, -0.43f}));
    ASSERT_TRUE(t.drop->GetObject().ActiveSelf());

    t.drop->Click();
    EXPECT_EQ(bag->Parent(), nullptr);
    // Dropping reverses both template settings, so the bag falls and collides instead of hanging
    // in the air as a trigger.
    EXPECT_FALSE(bag->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(bag->GetComponent<Collider>()->IsTrigger());
    EXPECT_NEAR(bag->Position().z, t.body->Position().z + 2, 1e-3f);
    EXPECT_FALSE(t.drop->GetObject().ActiveSelf());

    // Looking at it on the ground: taking it swaps it for a fresh bag in the hand.
    bag->SetPosition({0, 1.65f, 2.5f});
    bag->SetRotation({});
    t.Frames(1);
    t.take->Take();
    t.Frames(1);
    EXPECT_EQ(t.hold->ChildCount(), 1);
    // The old bag may be destroyed by now, so its pointer is only compared and not followed.
    EXPECT_NE(t.hold->GetChild(0), bag);
    EXPECT_EQ(t.world.FindByPath("TrashBag"), t.hold->GetChild(0)) << "the dropped one is gone";
}

// BuildRubbish has already started the job, so the test switches it off, on and off again to see
// the offer follow both changes.
TEST(RubbishBags, NothingIsOfferedWhileTheJobDoesNotRun) {
    RubbishWorld t;
    t.BuildRubbish("CanTrash");
    t.rubbish->SetWorkState(false);
    t.Frames(2);
    EXPECT_FALSE(t.action->GetObject().ActiveSelf());
    t.rubbish->SetWorkState(true);
    t.Frames(2);
    EXPECT_TRUE(t.action->GetObject().ActiveSelf());
    t.rubbish->SetWorkState(false);
    t.Frames(2);
    EXPECT_FALSE(t.action->GetObject().ActiveSelf()) << "a job that ends takes its offer with it";
}

// Every bin with a child draws on its own whether it is full, at roughly even odds. A new day
// draws again for the empty ones only, so a full bin cannot become empty that way.
TEST(ActivateTrash, EmptyBinsDrawAtStartAndAtEveryNewDayFullOnesStay) {
    World world;
    std::vector<Handle<Object>> overflows;
    LogCapture log;
    // A fixed seed keeps the draws, and with them the counts below, the same from run to run.
    Random::Seed(3);
    world.BuildScene("bins", [&](World& w) {
        for (int i = 0; i < 200; ++i) {
            Object& bin = w.CreateObject("Bin");
            bin.AddComponent<ActivateTrash>();
            overflows.emplace_back(&w.CreateObject("Overflow", &bin));
        }
        // A bin without a child has nothing to show or hide and must be reported instead.
        w.CreateObject("EmptyBin").AddComponent<ActivateTrash>();
    });
    world.Frame(0.02f);
    auto countFull = [&] {
        int n = 0;
        for (auto& o : overflows) n += o->ActiveSelf() ? 1 : 0;
        return n;
    };
    // For 200 even draws the standard deviation is about 7, so a margin of 30 leaves room for
    // another seed but still catches odds that are clearly off.
    EXPECT_NEAR(countFull(), 100, 30);
    EXPECT_TRUE(log.Contains(ActivateTrash::kNoChildDiagnostic));
    std::vector<bool> before;
    for (auto& o : overflows) before.push_back(o->ActiveSelf());
    // The event is raised by hand, so no game time has to pass for a new day.
    TimeController::OnNewDay.Raise();
    int newlyFull = 0;
    for (size_t i = 0; i < overflows.size(); ++i) {
        if (before[i])
            EXPECT_TRUE(overflows[i]->ActiveSelf());
        else
            newlyFull += overflows[i]->ActiveSelf() ? 1 : 0;
    }
    // Half of the bins that were empty should now be full: with 100 full before, 50 more are
    // expected and 25 to 75 pass.
    EXPECT_NEAR(newlyFull, (200 - std::count(before.begin(), before.end(), true)) / 2, 25);
}
