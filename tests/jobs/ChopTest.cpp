/*
 * Tests the three parts of the firewood job apart from each other: the axe that splits a log, the
 * woodcutter who starts and pays the job, and the carrying of logs from woodpile to stump. Each
 * fixture's Build starts the shared job scene, creates the objects its component needs, fills the
 * component's public fields and runs a frame before handing it back. Tests then step frames, press
 * the shared buttons or call trigger handlers directly, and read the scene, captions, messages and
 * balance.
 */
#include <gtest/gtest.h>

#include "jobs/Axe.h"
#include "jobs/JobFixture.h"
#include "jobs/TakePutObjects.h"
#include "jobs/TakeTool.h"
#include "jobs/WorkChopTrigger.h"
#include "player/MoneyManager.h"
#include "quests/CollectObjects.h"
#include "vehicles/GetInCar.h"

namespace kh::test {
namespace {

// The axe in the hand: "AxeTool" (tagged "Axe") → "Model" (turned by the swing) → "Blade"
// (the trigger, with the Axe on it), a stump ahead with room for a log, and the halves'
// templates with bodies.
class AxeTest : public JobTest {
protected:
    // The returned Axe lives on the blade, while the swing turns the model above it. The handles
    // kept in the fixture let a test pose the model, count the stump's children and compare the
    // halves with the spawn point.
    Axe& Build() {
        StartJobGame();
        World& w = GetWorld();
        Object& tool = w.CreateObject("AxeTool", &HoldPoint());
        tool.SetTag("Axe");
        Object& model = w.CreateObject("Model", &tool);
        model.SetLocalEulerAngles(Axe::kRestPose);
        Object& blade = w.CreateObject("Blade", &model);
        // The blade sits 0.6 above the model's pivot, so turning the model carries it along an
        // arc.
        blade.SetLocalPosition({0, 0.6f, -0.1f});
        auto& trigger = blade.AddComponent<BoxCollider>();
        trigger.size = {0.05f, 0.15f, 0.2f};
        trigger.SetTrigger(true);
        stump_ = &Solid("Stump", "Stump", {0, 0.25f, 6}, nullptr, {0.6f, 0.5f, 0.6f});
        spawn_ = &w.CreateObject("Spawn");
        spawn_->SetPosition({0, 1.05f, 6});
        // A yaw other than zero lets a test tell whether the halves take over the spawn's turn.
        spawn_->SetEulerAngles({0, 30, 0});
        // The loop walks over the addresses of the two handles, so one body names each template
        // and stores it in the right field. Both templates share a tag, which is how Halves finds
        // the pieces made from either.
        for (auto* half : {&halfOne_, &halfTwo_}) {
            Object& t = w.CreateTemplate(half == &halfOne_ ? "HalfOne" : "HalfTwo");
            t.SetTag("FirewoodPiece");
            t.AddComponent<BoxCollider>().size = {0.1f, 0.1f, 0.4f};
            // Without gravity the speed measured after a step comes from the push alone.
            t.AddComponent<Rigidbody>().useGravity = false;
            *half = &t;
        }
        auto& a = blade.AddComponent<Axe>();
        a.firewoodDestructOne = halfOne_;
        a.firewoodDestructTwo = halfTwo_;
        a.stump = stump_;
        a.spawn = spawn_;
        a.actionButton = action_;
        a.hold = holdPoint_;
        a.axe = &model;
        a.buttonOff = &remove_->GetObject();
        model_ = &model;
        // Shown beforehand, so that a test can see the swing hide it and bring it back.
        remove_->GetObject().SetActive(true);
        Frames(1);
        return a;
    }
    // The log belongs to the stump by parentage, not by place. Solid parents it first and then
    // sets the world position, so a test can put a log that counts as on the stump in the blade's
    // path or far out of its reach.
    Object& LogOnStump(Vec3 worldPosition) {
        Object& log = Solid("Log", "Firewood", worldPosition, stump_.Get(), {0.25f, 0.25f, 0.5f});
        return log;
    }
    std::vector<Object*> Halves() { return GetWorld().FindAllWithTag("FirewoodPiece"); }

    Handle<Object> stump_, spawn_, halfOne_, halfTwo_, model_;
};

TEST_F(AxeTest, TheChopButtonFollowsTheHandAndAQuickSecondPressGivesNoSecondSwing) {
    Axe& a = Build();
    EXPECT_TRUE(Shown(action_.Get()));
    a.Chop();
    EXPECT_FALSE(a.flag);
    EXPECT_FALSE(remove_->GetObject().ActiveSelf()) << "no putting back during a swing";
    // The second press comes 0.1 s into a swing of about 0.7 s, while flag is still false.
    Frames(5);  // 0.1 s
    action_->Click();
    int frames = 0;
    // The limit of 100 frames, or 2 s, ends the loop even if flag is not set again. A swing of 0.7
    // s is 35 frames, so about 30 are counted here after the first five.
    while (!a.flag && frames < 100) {
        Frames(1);
        ++frames;
    }
    // 0.2 + 0.1 + 0.2 + 0.2 s from the first press, rounded to frames.
    EXPECT_NEAR((5 + frames) * kFrame, 0.7f, 0.09f);
    EXPECT_TRUE(remove_->GetObject().ActiveSelf());
    EXPECT_NEAR(AngleBetween(model_->LocalRotation(), Quat::Euler(Axe::kRestPose)), 0, 0.01f);
    // In another 0.3 s a swing queued by the second press would have turned the model away from
    // its rest pose.
    Frames(15);
    EXPECT_NEAR(AngleBetween(model_->LocalRotation(), Quat::Euler(Axe::kRestPose)), 0, 0.01f)
        << "the second press swung again";

    // Child 0 of the hold point is the whole tool, so the blade and its Axe go with it.
    GetWorld().Destroy(HoldPoint().GetChild(0));
    Frames(2);
    EXPECT_FALSE(Shown(action_.Get())) << "no axe, no chop button";
}

TEST_F(AxeTest, ASwingSplitsTheStillLogItPassesThroughAndOnlyOne) {
    Axe& a = Build();
    // Where the blade is at the lowest point of the strike: the log lies there.
    model_->SetLocalEulerAngles(Axe::kStrikePose);
    // The chain runs hold point, tool, model, blade. The strike pose is set just long enough to
    // read the blade's world position and is undone before a log exists or a frame runs, so this
    // cannot split anything.
    const Vec3 struck = HoldPoint().GetChild(0)->GetChild(0)->GetChild(0)->Position();
    model_->SetLocalEulerAngles(Axe::kRestPose);
    LogOnStump(struck);
    Frames(2);
    // Rules out that the log was split by lying against the resting blade, which would make the
    // later count meaningless.
    ASSERT_EQ(Halves().size(), 0u) << "the blade at rest is clear of the log";

    a.Chop();
    bool split = false;
    // Fifty frames are 1 s, longer than the swing, so the loop also covers the time after the
    // split.
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        if (!split && Halves().size() == 2) {
            split = true;
            EXPECT_FALSE(a.flag) << "split during the swing";
            EXPECT_EQ(stump_->ChildCount(), 0);
            // Placed during the same swing, so only the rule of one split per swing keeps it
            // whole.
            LogOnStump(struck);  // a second log where the blade still is
        }
    }
    ASSERT_TRUE(split);
    EXPECT_EQ(Halves().size(), 2u) << "one swing splits at most one log";
    EXPECT_TRUE(a.flag);
    a.Chop();
    Frames(50);
    // The first two halves are still in the world, so a second split brings the count to four.
    EXPECT_EQ(Halves().size(), 4u) << "the next swing splits the second log";
}

TEST_F(AxeTest, TheHalvesAppearTurnedAtTheSpawnAndFlyApart) {
    Axe& a = Build();
    Object& log = LogOnStump({3, 0.6f, 6});  // out of the blade's reach
    // The handler is called directly, with no swing, so the result doesn't depend on when or where
    // the blade touches the log.
    a.OnTriggerEnter(*log.GetComponent<Collider>());
    std::vector<Object*> halves = Halves();
    ASSERT_EQ(halves.size(), 2u);
    Object& one = *halves[0];
    Object& two = *halves[1];
    EXPECT_NEAR(Distance(one.Position(), spawn_->Position()), 0, 1e-4f);
    EXPECT_NEAR(Distance(two.Position(), spawn_->Position()), 0, 1e-4f);
    // The yaw of 30 comes from the spawn. The halves differ by 180 degrees about z, so they lie
    // with opposite sides towards each other.
    EXPECT_NEAR(AngleBetween(one.Rotation(), Quat::Euler(-90, 30, 180)), 0, 0.05f);
    EXPECT_NEAR(AngleBetween(two.Rotation(), Quat::Euler(-90, 30, 0)), 0, 0.05f);
    // Taken before the step, because the push acts along the direction the half had when it
    // appeared.
    const Vec3 apart = one.Right();
    Frames(1);
    // 250 N over one 0.02 s step on 1 kg.
    Vec3 v1 = one.GetComponent<Rigidbody>()->Velocity();
    Vec3 v2 = two.GetComponent<Rigidbody>()->Velocity();
    EXPECT_NEAR(Dot(v1, apart), 5, 0.2f);
    EXPECT_NEAR(Dot(v2, apart), -5, 0.2f);
    EXPECT_EQ(stump_->ChildCount(), 0);

    Object& stray = Solid("Stray", "Firewood", {3, 0.6f, 8});
    // Lets the strike check pass, so that only the empty stump can be the reason for the refusal.
    // The stray log has no parent.
    a.isChop = true;
    a.OnTriggerEnter(*stray.GetComponent<Collider>());
    EXPECT_EQ(Halves().size(), 2u) << "an empty stump splits nothing";
    a.isChop = false;  // as after a split, before the next strike ends
    // Now the reverse: the log does hang on the stump, and only the missing strike can hold the
    // split back.
    Object& next = LogOnStump({3, 0.6f, 6});
    a.OnTriggerEnter(*next.GetComponent<Collider>());
    EXPECT_EQ(Halves().size(), 2u) << "a touch without a strike since the last split";
}

// The woodcutter at his door with the three carriers he switches.
class ChopJobTest : public JobTest {
protected:
    // All three carriers sit on one object and are handed to the trigger, which switches them
    // together. The progress label and the car job's button are plain objects, since the tests
    // look only at whether they are active.
    WorkChopTrigger& Build() {
        StartJobGame();
        World& w = GetWorld();
        Object& carriers = w.CreateObject("Carriers");
        tool_ = &carriers.AddComponent<TakeTool>();
        logs_ = &carriers.AddComponent<TakePutObjects>();
        pieces_ = &carriers.AddComponent<CollectObjects>();
        label_ = &w.CreateObject("ChopProgress");
        carButton_ = &w.CreateObject("DeliveryJobButton");
        Object& door = w.CreateObject("IvanDoor");
        auto& t = door.AddComponent<WorkChopTrigger>();
        t.takeTool = tool_;
        t.takePutObjects = logs_;
        t.collectObjects = pieces_;
        t.hold = holdPoint_;
        t.workButton = job_;
        t.offObject = label_;
        t.workButtonCar = carButton_;
        Frames(1);
        return t;
    }
    // Checks that the three carriers agree, so a job that starts or ends only partly is noticed.
    void ExpectRunning(bool on) {
        EXPECT_EQ(tool_->CanTake(), on);
        EXPECT_EQ(logs_->CanCollect(), on);
        EXPECT_EQ(pieces_->CanCollect(), on);
    }

    Handle<TakeTool> tool_;
    Handle<TakePutObjects> logs_;
    Handle<CollectObjects> pieces_;
    Handle<Object> label_, carButton_;
};

TEST_F(ChopJobTest, ABusyHandGetsNoButton) {
    WorkChopTrigger& t = Build();
    // Being a child of the hold point is what makes the hand count as busy.
    GetWorld().CreateObject("Apple", &HoldPoint());
    Enter(t);
    EXPECT_EQ(Message(), "Что-то в руке!");
    EXPECT_FALSE(Shown(job_.Get()));
}

TEST_F(ChopJobTest, StartingThenComingBackPaysForEveryPieceInTheBox) {
    WorkChopTrigger& t = Build();
    Enter(t);
    ASSERT_TRUE(Shown(job_.Get()));
    EXPECT_EQ(CaptionOf(job_.Get()), "Рубить дрова (1 полено = 30р)");
    job_->Click();
    ExpectRunning(true);
    EXPECT_FALSE(Shown(job_.Get()));
    EXPECT_FALSE(carButton_->ActiveSelf());
    EXPECT_NE(Message().find("к дому, \nКогда завершите"), std::string::npos) << Message();
    Leave(t);

    struct Case {
        int collected;
        const char* caption;
        const char* message;
    };
    // A piece pays 30, so three give 90. The case with zero pieces shows that the job can still be
    // ended, with a payment of 0.
    for (const Case& c : {Case{0, "Забрать 0 руб.", "Вот твои 0 рублей, до встречи!"},
                          Case{3, "Забрать 90 руб.", "Вот твои 90 рублей, до встречи!"}}) {
        SCOPED_TRACE(c.collected);
        // The first case uses the job started above. Paying ends it, so the second case has to
        // start a new one.
        if (!t.JobRunning()) {
            Enter(t);
            job_->Click();
            Leave(t);
        }
        pieces_->SetCollected(c.collected);
        // Both objects are switched on by hand, so that finding them off later proves that this
        // visit hid them.
        carButton_->SetActive(true);
        label_->SetActive(true);
        const int before = MoneyManager::Balance();
        Enter(t);
        EXPECT_EQ(CaptionOf(job_.Get()), c.caption);
        EXPECT_FALSE(carButton_->ActiveSelf()) << "the delivery job is not offered meanwhile";
        pieces_->SetCollected(c.collected + 1);
        EXPECT_EQ(CaptionOf(job_.Get()), c.caption) << "the caption stays while the player stands there";
        // Put back to the case's count before the press, so that the pay matches the caption that
        // was shown on entry.
        pieces_->SetCollected(c.collected);
        job_->Click();
        job_->Click();  // the second press finds the button cleared
        // Two presses have been made by now, so this also shows that the pieces are paid for only
        // once.
        EXPECT_EQ(MoneyManager::Balance(), before + c.collected * 30);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(pieces_->Collected(), 0);
        EXPECT_FALSE(label_->ActiveSelf());
        EXPECT_FALSE(Shown(job_.Get()));
        ExpectRunning(false);
        Leave(t);
    }
}

TEST_F(ChopJobTest, GettingIntoACarClearsTheButton) {
    WorkChopTrigger& t = Build();
    Enter(t);
    ASSERT_TRUE(Shown(job_.Get()));
    // Raising the event directly takes the place of a car, which this scene doesn't have.
    GetInCar::actionSit.Raise();
    EXPECT_FALSE(Shown(job_.Get()));
    // CaptionOf reads the text of a hidden button too, so this proves that the caption was emptied
    // and not just put out of sight.
    EXPECT_EQ(CaptionOf(job_.Get()), "");
}

// Logs from the woodpile ahead of the eye to the stump behind it.
class LogsTest : public JobTest {
protected:
    // Woodpile and stump stand at the eye's height of 1.6, at z 2 and z -2, so a yaw of 0 faces
    // the woodpile and a yaw of 180 the stump. The arrows start hidden, and the component has to
    // show them.
    TakePutObjects& Build() {
        StartJobGame();
        World& w = GetWorld();
        Solid("Woodpile", "Firewood", {0, 1.6f, 2}, nullptr, {1, 1, 0.4f});
        stump_ = &Solid("Stump", "Stump", {0, 1.6f, -2});
        Object& log = w.CreateTemplate("Log");
        log.SetTag("Firewood");
        log.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.5f};
        from_ = &w.CreateObject("FromArrow");
        where_ = &w.CreateObject("WhereArrow");
        from_->SetActive(false);
        where_->SetActive(false);
        auto& p = w.CreateObject("Logs").AddComponent<TakePutObjects>();
        p.takeTag = "Firewood";
        p.boxTag = "Stump";
        p.universalButton = action_;
        p.textColect = "ВЗЯТЬ ПОЛЕНО";
        p.textPut = "ПОЛОЖИТЬ НА ПЕНЬ";
        p.positionObject = {0.3f, -0.4f, 0.7f};
        p.positionPut = {0, 0.55f, 0};
        p.objectHoldPosition = holdPoint_;
        p.objectPut = stump_;
        p.takeObjectTemplate = &log;
        p.whereArrow = where_;
        p.fromArrow = from_;
        Frames(1);
        return p;
    }
    Handle<Object> stump_, from_, where_;
};

TEST_F(LogsTest, HandsOutANewLogPerTakeAndLaysOneOnTheStump) {
    TakePutObjects& p = Build();
    p.SetCanCollect(true);
    Frames(1);
    EXPECT_TRUE(from_->ActiveSelf());
    ASSERT_EQ(CaptionOf(action_.Get()), "ВЗЯТЬ ПОЛЕНО");
    action_->Click();
    // Had this press handed out another log, the hold point would have two children.
    action_->Click();  // a second press with the log in hand
    ASSERT_EQ(HoldPoint().ChildCount(), 1);
    Object& log = *HoldPoint().GetChild(0);
    EXPECT_EQ(log.LocalPosition(), p.positionObject);
    EXPECT_FALSE(from_->ActiveSelf());
    EXPECT_TRUE(where_->ActiveSelf());
    EXPECT_TRUE(GetWorld().FindByPath("Woodpile")) << "the woodpile stays";

    Look(180);
    Frames(1);
    ASSERT_EQ(CaptionOf(action_.Get()), "ПОЛОЖИТЬ НА ПЕНЬ");
    action_->Click();
    EXPECT_EQ(log.Parent(), stump_.Get());
    EXPECT_EQ(log.LocalPosition(), p.positionPut);
    EXPECT_FALSE(where_->ActiveSelf());

    // The player faces the woodpile again with an empty hand, so only the log on the stump can
    // keep the button hidden.
    Look(0);
    Frames(2);
    EXPECT_FALSE(Shown(action_.Get())) << "a log on the stump: nothing more from the woodpile";
    EXPECT_FALSE(from_->ActiveSelf());
    // Removing the log frees the stump, as a split would, and the woodpile offers logs again.
    GetWorld().Destroy(&log);
    Frames(2);
    EXPECT_TRUE(Shown(action_.Get()));
    EXPECT_TRUE(from_->ActiveSelf());
    p.SetCanCollect(false);
    Frames(1);
    EXPECT_FALSE(from_->ActiveSelf());
    EXPECT_FALSE(Shown(action_.Get()));
}

}  // namespace
}  // namespace kh::test
