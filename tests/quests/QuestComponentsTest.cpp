/*
 * Tests the small quest components one at a time in a bare scene: handing over items, a quest
 * marker, carrying things to a basket, a searched-for object, hints and info panels. Each test
 * starts the game, adds the component, runs a frame for its start step and then calls its trigger
 * or take method directly. The stored quest value and the static taskSelected event link the
 * parts: a test changes the value first and raises the event second, because the components look
 * at the value when they hear the event.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "platform/physics/SphereCollider.h"
#include "quests/CollectObjects.h"
#include "quests/HelpTrigger.h"
#include "quests/InfoTrigger.h"
#include "quests/QuestActivate.h"
#include "quests/QuestFixture.h"
#include "quests/QuestInventory.h"
#include "quests/QuestWithCollect.h"
#include "quests/SearchQuest.h"
#include "quests/ShowInfoPanel.h"
#include "vehicles/GetInCar.h"

namespace kh::test {
namespace {

// Adds a villager who wants 25 nails and 2 bolts to the backpack scene. The game must be started
// before AddHandOver, which borrows the backpack, its panel and its button.
class HandOverTest : public QuestTest {
protected:
    QuestInventory& AddHandOver() {
        Object& o = GetWorld().CreateObject("Valya");
        auto& q = o.AddComponent<QuestInventory>();
        q.requiredItems = {{kNail, 25}, {kBolt, 2}};
        q.questName = "Q";
        q.inventory = &Backpack();
        q.saveInventory = ui_.save;
        q.inventoryButton = &ui_.backpackButton->GetObject();
        q.inventoryPanel = ui_.panel;
        // Runs the component's start step, so that a test can enter the volume straight away.
        Frames(1);
        return q;
    }
};

TEST_F(HandOverTest, CountsAKindOverAllSlotsAndTakesFromTheFirstSlotsFirst) {
    PreferenceStore::SetInt("Q", 1);
    StartQuestGame();
    // The nails add up to 10 + 10 + 8 = 28 over three slots, and no single slot holds the 25
    // wanted, so the count has to cover all slots.
    Fill({{kNail, 10}, {kBolt, 5}, {kNail, 10}, {kEmpty}, {kNail, 8}});
    QuestInventory& q = AddHandOver();
    Enter(q);
    // Entering with everything needed moves the quest from 1 to 2.
    EXPECT_EQ(QuestValues::Read("Q"), 2);
    EXPECT_FALSE(GetWorld().FindByPath("BackpackButton")->ActiveSelf()) << "no backpack while at the villager";

    LogCapture log;
    // An answer given at value 2 must leave the backpack alone.
    DialogManager::taskSelected.Raise();
    EXPECT_EQ(Contents(), Slots({{kNail, 10}, {kBolt, 5}, {kNail, 10}, {kEmpty}, {kNail, 8}})) << "only at 3";
    // At 3 the items are taken: 10 nails from slot 0, 10 from slot 2 and the last 5 from slot 4,
    // which keeps 3. The bolts go from 5 to 3.
    PreferenceStore::SetInt("Q", 3);
    DialogManager::taskSelected.Raise();
    EXPECT_TRUE(log.Contains(QuestInventory::kHandedOverDiagnostic));
    // Read before the next frame. Only the slots that still hold something are listed, here 1 and
    // 4.
    EXPECT_EQ(FileText(), R"({"items":[{"id":3,"amount":3,"slotIndex":1},{"id":1,"amount":3,"slotIndex":4}]})")
        << "saved in the same frame";
    Frames(1);
    EXPECT_EQ(Contents(), Slots({{kEmpty}, {kBolt, 3}, {kEmpty}, {kEmpty}, {kNail, 3}}));
    Leave(q);
    EXPECT_TRUE(GetWorld().FindByPath("BackpackButton")->ActiveSelf());
}

TEST_F(HandOverTest, ComingBackWithFewerItemsSetsTheQuestBackToActive) {
    PreferenceStore::SetInt("Q", 1);
    StartQuestGame();
    Fill({{kNail, 25}, {kBolt, 2}});
    QuestInventory& q = AddHandOver();
    Enter(q);
    EXPECT_EQ(QuestValues::Read("Q"), 2);
    Leave(q);
    // Slot 1 holds the two bolts, so the nails are still complete but the set is not.
    SlotAt(1).RemoveItem();
    Frames(1);
    Enter(q);
    EXPECT_EQ(QuestValues::Read("Q"), 1);
    // The value is forced to 3 although the bolts are missing; the 25 nails must stay where they
    // are.
    PreferenceStore::SetInt("Q", 3);
    DialogManager::taskSelected.Raise();
    Frames(1);
    EXPECT_EQ(Contents(), Slots({{kNail, 25}})) << "not subscribed without every item";
}

TEST_F(HandOverTest, AnOpenBackpackClosesWithItsLookLock) {
    PreferenceStore::SetInt("Q", 1);
    StartQuestGame();
    QuestInventory& q = AddHandOver();
    OpenBackpack();
    // The look lock is static state that outlives the panel: if closing the backpack left it set,
    // the player could not turn.
    Backpack().SwithRotateLock(true);
    Enter(q);
    EXPECT_FALSE(ui_.panel->ActiveInHierarchy());
    EXPECT_FALSE(PlayerController::stopRotate);
    // Entered again without leaving, so the backpack button is hidden when the car event arrives.
    Enter(q);
    GetInCar::actionSit.Raise();
    EXPECT_TRUE(GetWorld().FindByPath("BackpackButton")->ActiveSelf()) << "sitting in a car counts as leaving";
}

TEST_F(QuestTest, MarkerShowsAtItsValueOnlyAfterTheFirstFrameAndOnEveryAnswer) {
    StartQuestGame();
    Object& marker = GetWorld().CreateObject("Marker");
    auto& m = marker.AddComponent<QuestActivate>();
    m.lastQuestName = "Q";
    m.lastQuestIdState = 0;
    // The marker belongs to value 0, so the stored 1 must hide it, but only on the second frame.
    PreferenceStore::SetInt("Q", 1);
    Frames(1);
    EXPECT_TRUE(marker.ActiveSelf()) << "waits one frame";
    Frames(1);
    EXPECT_FALSE(marker.ActiveSelf());
    PreferenceStore::SetInt("Q", 0);
    // No frame runs before the check, so the marker has to show itself inside the event call.
    DialogManager::taskSelected.Raise();
    EXPECT_TRUE(marker.ActiveSelf()) << "a hidden marker still hears answers";
}

// The camera at (0, 1.6, 0) looks along +z.
class CollectTest : public QuestTest {
protected:
    // Things sit at the camera's height of 1.6, so turning the camera by yaw alone is enough to
    // look at them. Being kinematic, they don't fall out of that line.
    Object& Thing(const char* name, const char* tag, float z, float x = 0) {
        Object& o = GetWorld().CreateObject(name);
        o.SetTag(tag);
        o.SetLocalPosition({x, 1.6f, z});
        o.AddComponent<SphereCollider>().radius = 0.3f;
        o.AddComponent<Rigidbody>().SetKinematic(true);
        return o;
    }
    void Look(float yawDegrees) { camera_->SetLocalEulerAngles({0, yawDegrees, 0}); }
};

TEST_F(CollectTest, CarriesOneAtATimeAndCompletesTheQuest) {
    PreferenceStore::SetInt("Q", 1);
    StartQuestGame();
    Object& objects = GetWorld().CreateObject("Mushrooms");
    Object& first = Thing("M1", "Mushroom", 2);
    // At x = 2, z = 2 this one lies at yaw 45, while the first is straight ahead and the basket is
    // behind at 180.
    Object& second = Thing("M2", "Mushroom", 2, 2);
    first.SetParent(&objects);
    second.SetParent(&objects);
    Thing("Basket", "MushroomBasket", -2);
    Object& label = GetWorld().CreateObject("Progress", &*GetWorld().FindByPath("OnFootUi"));
    label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<Text>();
    Object& quest = GetWorld().CreateObject("Collect");
    auto& c = quest.AddComponent<CollectObjects>();
    c.objectTag = "Mushroom";
    c.boxTag = "MushroomBasket";
    c.objectHoldPosition = holdPoint_;
    c.progressText = &text;
    auto& w = quest.AddComponent<QuestWithCollect>();
    w.collectObjects = &c;
    w.objects = &objects;
    // The quest is linked to the collector by w.collectObjects: the collector counts, and this
    // component writes the value once the count is full.
    w.questName = "Q";
    w.progressText = &label;
    Frames(1);
    EXPECT_EQ(c.quantityObject, 2);
    EXPECT_TRUE(c.CanCollect());

    c.TakeObject();
    EXPECT_EQ(c.heldMaterial.Get(), &first);
    EXPECT_TRUE(first.GetComponent<Rigidbody>()->IsKinematic());
    // While carried, the object takes no part in collisions.
    EXPECT_FALSE(first.GetComponent<Rigidbody>()->detectCollisions);
    Look(45);
    // The second mushroom is in view here, so the refusal comes from the full hands and not from a
    // missed look.
    c.TakeObject();
    EXPECT_EQ(c.heldMaterial.Get(), &first) << "one at a time";
    c.PutObject();
    EXPECT_EQ(c.Collected(), 0) << "not looking at the basket";
    EXPECT_TRUE(label.ActiveSelf()) << "a put shows the label even when it does not happen";
    Look(180);
    // Same call as before, now facing the basket: the count goes to 1 of 2.
    c.PutObject();
    EXPECT_EQ(text.text, "1/2");
    Frames(1);
    Look(45);
    c.TakeObject();
    Look(180);
    c.PutObject();
    EXPECT_TRUE(c.IsColected());
    // The stored value and the hidden label are checked after a frame has passed since the last
    // put.
    Frames(1);
    EXPECT_EQ(QuestValues::Read("Q"), 2);
    EXPECT_FALSE(label.ActiveSelf());
}

TEST_F(CollectTest, SearchObjectIsShownWhileTakenAndTakenOnlyWhenLookedAt) {
    StartQuestGame();
    Object& ring = Thing("Ring", "Untagged", 2);
    ring.AddComponent<SearchQuest>().questName = "Q";
    // The handle turns false once the object is destroyed; the plain reference would dangle and
    // can't be asked.
    Handle<Object> ringHandle = &ring;
    Frames(1);
    EXPECT_FALSE(ring.ActiveSelf());
    PreferenceStore::SetInt("Q", 1);
    DialogManager::taskSelected.Raise();
    EXPECT_TRUE(ring.ActiveSelf());
    // Looking away: the take must leave the value at 1 although the ring is shown.
    Look(90);
    ring.GetComponent<SearchQuest>()->TakeObject();
    EXPECT_EQ(QuestValues::Read("Q"), 1);
    Look(0);
    // The value changes during the call, but the ring is gone only after the following frame.
    ring.GetComponent<SearchQuest>()->TakeObject();
    EXPECT_EQ(QuestValues::Read("Q"), 2);
    Frames(1);
    EXPECT_FALSE(ringHandle);
}

TEST_F(QuestTest, HintsAndInfoPanels) {
    StartQuestGame();
    Object& page = GetWorld().CreateObject("Page");
    Object& volume = GetWorld().CreateObject("Volume");
    Button& ok = GetWorld().CreateObject("Ok").AddComponent<Button>();
    auto& help = volume.AddComponent<HelpTrigger>();
    help.trigger = &volume;
    help.saveKey = "Help_Test";
    help.helpList = &page;
    help.button = &ok;
    // Hidden before the first frame, so that only the trigger can be what shows it.
    page.SetActive(false);
    Frames(1);
    Enter(help);
    // A second entry without leaving must not close the page again.
    Enter(help);
    EXPECT_TRUE(page.ActiveSelf());
    // Sitting in a car closes the page without the button being pressed.
    GetInCar::actionSit.Raise();
    EXPECT_FALSE(page.ActiveSelf());
    Enter(help);
    // The button is the confirmation: it switches the whole volume off and stores 1 under the save
    // key.
    ok.onClick.Invoke();
    EXPECT_FALSE(volume.ActiveSelf());
    EXPECT_EQ(PreferenceStore::GetInt("Help_Test"), 1);
    EXPECT_TRUE(PreferenceStore::HasUnsavedChanges()) << "the confirmation waits for the frame's flush";

    Object& info = GetWorld().CreateObject("Info");
    Object& panel = GetWorld().CreateObject("InfoPanel");
    auto& label = panel.AddComponent<Text>();
    auto& trigger = info.AddComponent<InfoTrigger>();
    trigger.description = "Свалка.";
    trigger.panelDescription = &panel;
    trigger.descripionText = &label;
    Enter(trigger);
    EXPECT_EQ(label.text, "Свалка.");
    // Leaving hides the panel and also empties the text, so no old description is left in the
    // label.
    Leave(trigger);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(label.text, "");

    Object& welcome = GetWorld().CreateObject("Welcome");
    // Starts hidden, to show that the component opens it by itself during the first frame.
    welcome.SetActive(false);
    Button& start = GetWorld().CreateObject("Start").AddComponent<Button>();
    auto& show = GetWorld().CreateObject("Shower").AddComponent<ShowInfoPanel>();
    show.panel = &welcome;
    show.button = &start;
    Frames(1);
    EXPECT_TRUE(welcome.ActiveSelf());
    start.onClick.Invoke();
    EXPECT_FALSE(welcome.ActiveSelf());
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges()) << "closing the welcome is flushed at once";
    EXPECT_EQ(PreferenceStore::GetInt(ShowInfoPanel::key), 1);
}

}  // namespace
}  // namespace kh::test
