/*
 * Plays a wall-painting quest from taking the brush to the last section, using what a player can
 * do: look somewhere, press the one action button, wait. Build stores the quest value, then wires
 * the tool, the dip, the stroke and the quest component to the same button, hold point and
 * coloured brush, and runs two frames so that their start steps are done. The tests then go in the
 * order the quest needs: take the brush, dip it, paint a section, dip again. Results are read from
 * the message on screen, the material a wall wears and the stored quest value.
 */
#include <gtest/gtest.h>

#include <string>

#include "jobs/JobFixture.h"
#include "jobs/TakeTool.h"
#include "platform/base/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/PreferenceStore.h"
#include "quests/Brush.h"
#include "quests/Paint.h"
#include "quests/QuestWithPainting.h"

namespace kh::test {
namespace {

// The eye at (0, 1.6, 0): the bucket straight ahead (yaw 0), two wall sections to the
// right (90) and left (-90), the brush on its stand behind (180).
class PaintTest : public JobTest {
protected:
    static constexpr const char* kQuest = "Quest_Paint";

    void Build(int questValue) {
        // Stored before the quest component exists, because the tool, the walls and the bucket
        // take their state from this value at start.
        PreferenceStore::SetInt(kQuest, questValue);
        StartJobGame();
        old_ = Material::Create("Surf_WallOld");
        painted_ = Material::Create("Surf_WallPainted");
        props_ = &GetWorld().CreateObject("BarnProps");
        bucket_ = &Solid("Bucket", "Untagged", {0, 1.6f, 2}, props_.Get());
        // A root object, not a child of the props: it holds the dipping copy, so its child count
        // tells whether a dip is running.
        over_ = &GetWorld().CreateObject("OverBucket");
        over_->SetPosition({0, 2.2f, 2});
        // The sign of x picks the name and the side: x = 2 gives WallA, seen at yaw 90, and x = -2
        // gives WallB, seen at yaw -90.
        for (auto [wall, x] : {std::pair{&wallA_, 2.0f}, std::pair{&wallB_, -2.0f}}) {
            Object& w = Solid(x > 0 ? "WallA" : "WallB", "ColorWall", {x, 1.6f, 0}, nullptr, {0.2f, 2, 2});
            // Both sections start on one shared material, so a stroke has to change what its own
            // section wears and leave the other on the old look.
            w.AddComponent<MeshRenderer>(Primitives::Box({0.2f, 2, 2}), old_);
            *wall = &w;
        }
        brush_ = &Solid("Brush", "Brush", {0, 1.6f, -2});
        colored_ = &GetWorld().CreateObject("ColoredBrush", brush_.Get());
        // Starts hidden, so seeing it active later means that a dip has finished.
        colored_->SetActive(false);
        Object& dipping = GetWorld().CreateTemplate("DippingBrush");
        dipping.AddComponent<MeshRenderer>(Primitives::Box({0.05f, 0.05f, 0.4f}), old_);

        Object& taker = GetWorld().CreateObject("BrushTaker");
        auto& tool = taker.AddComponent<TakeTool>();
        tool.toolTag = "Brush";
        tool.toolHoldPosition = holdPoint_;
        // The brush stands 2 units from the eye, within this reach of 3.
        tool.maxDistanceRay = 3;
        tool.universalButton = action_;
        tool.textTake = "ВЗЯТЬ КИСТЬ";
        tool.removeToolButton = remove_;
        tool.textRemove = "УБРАТЬ КИСТЬ";
        tool.positionMaterial = {0.35f, -0.35f, 0.6f};
        tool_ = &tool;

        Object& quest = GetWorld().CreateObject("PaintQuest");
        auto& b = quest.AddComponent<Brush>();
        b.universalButton = action_;
        b.textTake = "ОКУНУТЬ КИСТЬ";
        b.paint = bucket_;
        b.hold = holdPoint_;
        b.brushTransform = over_;
        b.brushTemplate = &dipping;
        b.coloredBrush = colored_;
        // The dip and the stroke get the button's object, while the tool above gets the button
        // itself: the tests expect it hidden while the brush is in the bucket.
        b.removeToolButton = &remove_->GetObject();
        auto& p = quest.AddComponent<Paint>();
        p.brush = &b;
        p.hold = holdPoint_;
        p.universalButton = action_;
        p.coloredBrush = colored_;
        p.removeToolButton = &remove_->GetObject();
        p.text = "ПОКРАСИТЬ";
        p.paintedMaterial = painted_;
        auto& q = quest.AddComponent<QuestWithPainting>();
        q.tool = &tool;
        q.paint = &p;
        q.questName = kQuest;
        q.objects = props_;
        q.material = painted_;
        q.tagColor = "ColorWall";
        brushOf_ = &b;
        paint_ = &p;
        Frames(2);
    }

    // Looks that way and presses the action button if it offers `caption`. Turning from
    // one offer to another takes a frame more: the old offer is taken down first.
    void Press(float yaw, const std::string& caption) {
        Look(yaw);
        Frames(2);
        // A failed ASSERT leaves only this helper: the click is skipped, but the calling test
        // carries on with its next line.
        ASSERT_TRUE(Shown(action_.Get())) << caption;
        ASSERT_EQ(CaptionOf(action_.Get()), caption);
        action_->Click();
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame: a quotient of 149.9997 gives
    // 150 frames, not 149.
    void Wait(float seconds) { Frames(int(seconds / kFrame + 0.5f)); }
    std::string Wears(Handle<Object>& wall) {
        return wall->GetComponent<MeshRenderer>()->SharedMaterial()->Name();
    }

    std::shared_ptr<Material> old_, painted_;
    Handle<Object> props_, bucket_, over_, wallA_, wallB_, brush_, colored_;
    Handle<TakeTool> tool_;
    Handle<Brush> brushOf_;
    Handle<Paint> paint_;
};

TEST_F(PaintTest, EachDipPaintsOneSectionAndAPaintedOneIsRefusedByName) {
    Build(1);
    ASSERT_TRUE(tool_->CanTake());
    // Two sections carry the wall tag, so two strokes complete the quest.
    EXPECT_EQ(paint_->quantityObject, 2);
    Press(180, "ВЗЯТЬ КИСТЬ");
    Frames(1);

    Press(90, "ПОКРАСИТЬ");
    EXPECT_EQ(Message(), Paint::kDryBrush);
    // Longer than the 2.1 seconds that a real stroke gets below, so a stroke wrongly begun with a
    // dry brush would show on the wall by now.
    Wait(2.5f);
    EXPECT_EQ(Wears(wallA_), "Surf_WallOld");

    Press(0, "ОКУНУТЬ КИСТЬ");
    Frames(1);
    EXPECT_FALSE(Shown(action_.Get())) << "no offer while dipping";
    EXPECT_FALSE(brush_->ActiveSelf());
    EXPECT_FALSE(Shown(remove_.Get()));
    EXPECT_EQ(over_->ChildCount(), 1) << "the copy bobs over the bucket";
    // Calls the handler directly, as the button is hidden by now; the child count must stay at 1,
    // with no second copy.
    brushOf_->CollectPaint();  // a press that slipped through: the brush is not in the hand now
    EXPECT_EQ(over_->ChildCount(), 1);
    // Long enough for the dip to end: the copy is gone, and the brush is back in the hand, wet and
    // with its put-back button.
    Wait(3);
    EXPECT_EQ(over_->ChildCount(), 0);
    EXPECT_TRUE(brushOf_->InPaint());
    EXPECT_TRUE(brush_->ActiveSelf());
    EXPECT_TRUE(colored_->ActiveSelf());
    EXPECT_TRUE(Shown(remove_.Get()));
    Press(0, "ОКУНУТЬ КИСТЬ");
    EXPECT_EQ(Message(), Brush::kAlreadyWet) << "a wet brush needs no second dip";

    // The paint is used up when the stroke starts, while the wall changes only when it ends, so
    // the two are checked on either side of the wait.
    Press(90, "ПОКРАСИТЬ");
    EXPECT_FALSE(brushOf_->InPaint());
    EXPECT_FALSE(colored_->ActiveSelf());
    EXPECT_EQ(Wears(wallA_), "Surf_WallOld") << "the section changes when the stroke ends";
    Wait(2.1f);
    EXPECT_EQ(Wears(wallA_), "Surf_WallPainted");

    Press(-90, "ПОКРАСИТЬ");
    EXPECT_EQ(Message(), Paint::kDryBrush) << "one dip, one section";
    EXPECT_EQ(Wears(wallB_), "Surf_WallOld");

    // The painted section wears a copy of its own now: still the painted look by name.
    wallA_->GetComponent<MeshRenderer>()->GetMaterial()->SetColor("_Color", Color{0.9f, 0.2f, 0.2f});
    Press(0, "ОКУНУТЬ КИСТЬ");
    Wait(3.1f);
    Press(90, "ПОКРАСИТЬ");
    EXPECT_EQ(Message(), Paint::kAlreadyPainted);
    EXPECT_TRUE(brushOf_->InPaint()) << "the refused stroke keeps the paint";
    // Only WallA counts so far; had the refused stroke counted too, the quest would be complete
    // with WallB still unpainted.
    EXPECT_EQ(paint_->index, 1);

    Press(-90, "ПОКРАСИТЬ");
    EXPECT_EQ(Message(), Paint::kAllPainted) << "told when the last stroke starts";
    EXPECT_TRUE(paint_->Colored());
    EXPECT_EQ(Wears(wallB_), "Surf_WallOld");
    // The quest value follows one frame after the last stroke starts, well before WallB changes
    // its look.
    Frames(1);
    EXPECT_EQ(PreferenceStore::GetInt(kQuest), 2);
    Wait(2.1f);
    EXPECT_EQ(Wears(wallB_), "Surf_WallPainted");
}

TEST_F(PaintTest, PuttingAToolBackTakesTheDipOfferDown) {
    Build(1);
    Press(180, "ВЗЯТЬ КИСТЬ");
    Look(0);
    Frames(1);
    ASSERT_EQ(CaptionOf(action_.Get()), "ОКУНУТЬ КИСТЬ");
    // Checked first with no frame in between, so the offer must go within the click itself. The
    // two frames after that show that it does not come back while the player still looks at the
    // bucket.
    remove_->Click();
    EXPECT_FALSE(Shown(action_.Get())) << "the dip must not stay on offer for a brush on its stand";
    Frames(2);
    EXPECT_FALSE(Shown(action_.Get()));

    // Any tool's put-back does it: the dip offer goes whoever raised it.
    Press(180, "ВЗЯТЬ КИСТЬ");
    Look(0);
    Frames(1);
    ASSERT_TRUE(Shown(action_.Get()));
    // Raised by hand, with no tool's button clicked, to show that the event alone takes the offer
    // down.
    TakeTool::ActionButtonPressed.Raise();
    EXPECT_FALSE(Shown(action_.Get()));
}

TEST_F(PaintTest, TheQuestValueSetsTheToolTheWallsAndTheBucketAtStart) {
    struct Case {
        int value;
        bool canTake, painted;
    };
    // Only value 1 lets the brush be taken; at 2 and 3 the walls start painted and the props are
    // gone.
    for (const Case& c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, false, true}}) {
        SCOPED_TRACE(c.value);
        Build(c.value);
        EXPECT_EQ(tool_->CanTake(), c.canTake);
        EXPECT_EQ(Wears(wallA_), c.painted ? "Surf_WallPainted" : "Surf_WallOld");
        EXPECT_EQ(Wears(wallB_), c.painted ? "Surf_WallPainted" : "Surf_WallOld");
        EXPECT_EQ(bool(props_), !c.painted) << "the bucket and ladder go once the walls are done";
        // Starting up must only read the value, not write it.
        EXPECT_EQ(PreferenceStore::GetInt(kQuest), c.value);
    }
    // A hand-edited value out of range changes nothing, with one word in the log.
    LogCapture log;
    // The capture above is opened first, so that a message logged during the start is counted.
    Build(7);
    EXPECT_FALSE(tool_->CanTake());
    EXPECT_EQ(Wears(wallA_), "Surf_WallOld");
    EXPECT_TRUE(props_);
    // Makes listeners look at the bad value again: the log must still hold one entry, so the
    // message is not repeated.
    DialogManager::taskSelected.Raise();
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace kh::test
