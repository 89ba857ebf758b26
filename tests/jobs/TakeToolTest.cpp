/*
 * Checks taking a tool into the hand and putting it back exactly where it was. Build sets up an
 * axe on a stand and a TakeTool wired to the hand and two buttons, and the tests press those
 * buttons or call Take and PutBack directly. Taking needs permission through SetCanTake and an
 * empty hand, while putting back needs only a held tool. Each put-back raises a static event,
 * which the fixture counts.
 */
#include <gtest/gtest.h>

#include "jobs/JobFixture.h"
#include "jobs/TakeTool.h"

namespace kh::test {
namespace {

class TakeToolTest : public JobTest {
protected:
    // The event is static and outlives the fixture, and its listener captures this, so it has to
    // be removed before the fixture goes.
    void TearDown() override {
        TakeTool::ActionButtonPressed.RemoveStatic(this);
        JobTest::TearDown();
    }

    // An axe hanging on a turned, scaled stand straight ahead of the eye.
    TakeTool& Build() {
        StartJobGame();
        TakeTool::ActionButtonPressed.AddStatic(this, [this] { ++putBacks_; });
        // The stand is turned by 30 degrees and scaled by 2 so that a put-back which mixes up
        // local and world values ends up visibly wrong.
        Object& stand = GetWorld().CreateObject("Stand");
        stand.SetPosition({0.2f, 1.3f, 2});
        stand.SetEulerAngles({0, 30, 0});
        stand.SetLocalScale({2, 2, 2});
        axe_ = &Solid("Axe", "Axe", {0, 1.6f, 2}, &stand);
        Object& o = GetWorld().CreateObject("AxeTaker");
        auto& t = o.AddComponent<TakeTool>();
        t.toolTag = "Axe";
        t.toolHoldPosition = holdPoint_;
        t.universalButton = action_;
        t.textTake = "ВЗЯТЬ ТОПОР";
        t.removeToolButton = remove_;
        t.textRemove = "УБРАТЬ ТОПОР";
        t.positionMaterial = {0.35f, -0.35f, 0.6f};
        t.rotationMaterial = {0, 90, 0};
        Frames(1);
        return t;
    }

    Handle<Object> axe_;
    // Counts the raises of ActionButtonPressed since Build, which tells a real put-back from one
    // that did nothing.
    int putBacks_ = 0;
};

TEST_F(TakeToolTest, PutBackRestoresThePlaceAlsoOnceTakingIsOff) {
    TakeTool& t = Build();
    Object& axe = *axe_;
    Object* stand = axe.Parent();
    // World values are noted before the take, as the put-back must restore the place in the world
    // and not merely the parent.
    const Vec3 position = axe.Position();
    const Quat rotation = axe.Rotation();
    Frames(1);
    EXPECT_FALSE(Shown(action_.Get())) << "not offered before the job allows it";

    t.SetCanTake(true);
    Frames(1);
    ASSERT_TRUE(Shown(action_.Get()));
    EXPECT_EQ(CaptionOf(action_.Get()), "ВЗЯТЬ ТОПОР");
    action_->Click();
    EXPECT_EQ(axe.Parent(), &HoldPoint());
    EXPECT_NEAR(Distance(axe.LocalPosition(), t.positionMaterial), 0, 1e-5f);
    EXPECT_TRUE(Shown(remove_.Get()));
    EXPECT_EQ(CaptionOf(remove_.Get()), "УБРАТЬ ТОПОР");
    Frames(1);
    EXPECT_FALSE(Shown(action_.Get())) << "a full hand is offered nothing";

    // Permission is withdrawn while the axe is held; the put-back must still work, or the tool
    // would be stuck in the hand.
    t.SetCanTake(false);
    Frames(1);
    remove_->Click();
    EXPECT_EQ(axe.Parent(), stand);
    EXPECT_NEAR(Distance(axe.Position(), position), 0, 1e-4f);
    EXPECT_NEAR(AngleBetween(axe.Rotation(), rotation), 0, 0.01f);
    // Under a stand scaled by 2 the local scale is still 1, so the trip through the hand has not
    // leaked any scale into the axe.
    EXPECT_EQ(axe.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(Shown(remove_.Get()));
    EXPECT_EQ(putBacks_, 1);
    // The button is hidden by now, so it is shown again by force to prove that a click no longer
    // reaches the tool.
    remove_->GetObject().SetActive(true);
    remove_->Click();
    EXPECT_EQ(putBacks_, 1) << "no listener is left behind";
}

TEST_F(TakeToolTest, TakesOnlyWithAnEmptyHandAndNeverTwice) {
    TakeTool& t = Build();
    Object& axe = *axe_;
    Object* stand = axe.Parent();
    const Vec3 position = axe.Position();
    t.SetCanTake(true);
    Object& other = GetWorld().CreateObject("Other", &HoldPoint());
    t.Take();
    EXPECT_EQ(axe.Parent(), stand) << "something else in the hand";
    // A frame has to pass after Destroy before the hand counts as empty for the take below.
    GetWorld().Destroy(&other);
    Frames(1);

    t.Take();
    t.Take();  // a second press before the frame ends
    ASSERT_EQ(axe.Parent(), &HoldPoint());
    t.PutBack();
    EXPECT_EQ(axe.Parent(), stand) << "the second take must not remember the hand as the tool's place";
    EXPECT_NEAR(Distance(axe.Position(), position), 0, 1e-4f);
    t.PutBack();
    EXPECT_EQ(putBacks_, 1) << "a put-back with nothing held does nothing";
}

TEST_F(TakeToolTest, SwitchingOffTakesTheOfferDown) {
    TakeTool& t = Build();
    t.SetCanTake(true);
    Frames(1);
    ASSERT_TRUE(Shown(action_.Get()));
    t.SetCanTake(false);
    Frames(1);
    EXPECT_FALSE(Shown(action_.Get()));
    // Withdrawing permission blocks Take itself and not only the button, so a direct call must
    // leave the axe on its stand.
    t.Take();
    EXPECT_NE(axe_->Parent(), &HoldPoint());
}

// No object carries the tag Brush, so the tool is never found; Take and PutBack must then return
// without touching the hand.
TEST_F(TakeToolTest, AMissingToolIsReportedAndNothingHappens) {
    StartJobGame();
    LogCapture log;
    Object& o = GetWorld().CreateObject("BrushTaker");
    auto& t = o.AddComponent<TakeTool>();
    t.toolTag = "Brush";
    t.toolHoldPosition = holdPoint_;
    t.universalButton = action_;
    t.SetCanTake(true);
    Frames(2);
    EXPECT_TRUE(log.ContainsSubstring("Brush"));
    t.Take();
    t.PutBack();
    EXPECT_EQ(HoldPoint().ChildCount(), 0);
}

}  // namespace
}  // namespace kh::test
