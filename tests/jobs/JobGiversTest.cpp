/*
 * Tests the rules that the delivery and rubbish givers share: when they refuse a job, what
 * starting one changes, how ending it pays, and how a saved job is restored. A test writes
 * preferences, builds the world, which makes the givers read them, then calls StartWork or enters
 * a giver's volume and presses its button. Both jobs pass through the same steps with their own
 * keys, captions and rates, so most tests are tables. Preferences must be written before
 * BuildJobs, or the givers start without them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "jobs/CarJobScene.h"
#include "platform/base/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "player/TempStore.h"

using namespace kh;
using namespace kh::test;

namespace {

// The player standing in a giver's volume.
void Enter(CarJobWorld& t, Component& giver) {
    // Calls the handler directly with the player's collider, so the player doesn't have to walk
    // there.
    giver.OnTriggerEnter(*t.mover);
}

// Joins visibility and text in one string, so a single comparison covers both.
std::string Caption(const Handle<Button>& b) {
    return b->GetObject().ActiveSelf() ? b->Caption()->text : "<hidden>";
}

}  // namespace

TEST(CarJobGivers, EachRefusesWithItsOwnWordsAndWritesNothing) {
    struct Case {
        const char* what;
        bool delivery;  // else the rubbish giver
        bool locked;
        // Runs after the scene is built and changes it directly, for example by setting the other
        // job running. It stays empty where the locked door is reason enough.
        std::function<void(CarJobWorld&)> before;
        const char* message;
    };
    const Case cases[] = {
        {"delivery, locked car", true, true, {}, "У тебя нет подходящей машины"},
        {"rubbish, locked car", false, true, {}, "У вас нет подходящей машины"},
        {"delivery, rubbish runs", true, false, [](CarJobWorld& t) { t.rubbish->SetWorkState(true); },
         "Сначала закончи работу с вывоза мусора"},
        {"rubbish, delivery runs", false, false, [](CarJobWorld& t) { t.delivery->SetWorkState(true); },
         "Сначала закончи работу с развоза дров"},
        {"delivery, platform busy", true, false,
         [](CarJobWorld& t) { t.world.CreateObject("Crate", t.platform.Get()); },
         "В машине уже что-то загружено"},
        {"rubbish, platform busy", false, false,
         [](CarJobWorld& t) { t.world.CreateObject("Crate", t.platform.Get()); },
         "В машине уже что-то загружено"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the world is built, because a job state saved by an earlier case would be
        // restored in this one.
        PreferenceStore::DeleteAll();
        CarJobWorld t;
        t.BuildJobs(c.locked);
        if (c.before) c.before(t);
        // Counted after the preparation, so a crate placed by the case is included and only new
        // children show up as a difference.
        const int children = t.platform->ChildCount();
        if (c.delivery)
            t.delivery->StartWork();
        else
            t.rubbish->StartWork();
        EXPECT_EQ(t.Message(), c.message);
        // Asks for the key itself and not its value: a refusal must not even write a zero.
        EXPECT_FALSE(PreferenceStore::HasKey(c.delivery ? "workState" : "workState_2"));
        EXPECT_FALSE(t.loadingZone->ActiveSelf());
        EXPECT_EQ(t.platform->ChildCount(), children);
    }
}

TEST(CarJobGivers, StartingShowsTheZoneOrPutsTheCargoAreaOnAndSavesAtOnce) {
    PreferenceStore::DeleteAll();
    CarJobWorld t;
    t.BuildJobs();
    Enter(t, *t.delivery);
    EXPECT_EQ(Caption(t.deliveryButton), WorkCarTrigger::kStartCaption);
    t.deliveryButton->Click();
    EXPECT_TRUE(t.loadingZone->ActiveSelf());
    EXPECT_EQ(Caption(t.deliveryButton), "<hidden>");
    EXPECT_EQ(PreferenceStore::GetInt("workState"), 1);
    // Checked right after the click with no frame in between, so the giver itself must have saved.
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    // The rubbish giver refuses while a delivery runs, so that job has to end first.
    t.delivery->EndWork();
    t.Frames(1);

    Enter(t, *t.rubbish);
    EXPECT_EQ(Caption(t.trashButton), "Вывоз мусора (1 пакет = 150р)");
    t.trashButton->Click();
    EXPECT_EQ(t.Message(), TrashWorkTrigger::kStartMessage);
    ASSERT_EQ(t.platform->ChildCount(), 1);
    EXPECT_EQ(t.platform->GetChild(0)->LocalPosition(), TrashWorkTrigger::kZoneOnPlatform);
    EXPECT_EQ(PreferenceStore::GetInt("workState_2"), 1);
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
}

// A kill right after the pay must find the job ended and the money paid, together.
TEST(CarJobGivers, EndWorkSavesTheZeroedCountWithTheNewBalance) {
    struct Case {
        bool delivery;
        const char* stateKey;
        const char* countKey;
        int count;
        const char* caption;
        int balance;
    };
    // Two deliveries at 500 give 1000 and three bags at 150 give 450. Both are added to a starting
    // balance of 5000, since no balance is stored here.
    const Case cases[] = {
        {true, "workState", "Unloaded", 2, "Забрать 1000 руб.", 6000},
        {false, "workState_2", "numberTrash", 3, "Забрать 450 руб.", 5450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateKey);
        TempStore store;
        PreferenceStore::SetInt(c.stateKey, 1);
        PreferenceStore::SetInt(c.countKey, c.count);
        PreferenceStore::Save();
        CarJobWorld t;
        t.BuildJobs();
        // The two givers have different types, so one side is cast to their common base to give
        // the conditional a single type.
        Component& giver = c.delivery ? static_cast<Component&>(*t.delivery) : *t.rubbish;
        Handle<Button> button = c.delivery ? t.deliveryButton : t.trashButton;
        Enter(t, giver);
        EXPECT_EQ(Caption(button), c.caption);
        button->Click();
        EXPECT_EQ(Caption(button), "<hidden>");
        store.Restart();  // killed before the frame's own flush
        EXPECT_EQ(PreferenceStore::GetInt("Balance"), c.balance);
        // The fallback of -1 tells a stored zero from a key that is missing.
        EXPECT_EQ(PreferenceStore::GetInt(c.stateKey, -1), 0);
        EXPECT_EQ(PreferenceStore::GetInt(c.countKey, -1), 0);
    }
}

TEST(CarJobGivers, ASavedJobRunsOnlyForTheWholeNumberOneAndCountsStayWithinBounds) {
    struct Case {
        const char* what;
        std::function<void()> save;
        bool running;
        const char* deliveryCaption;
        bool warned;
    };
    // The state counts as running only when stored as the integer 1; a 2, a text or a float does
    // not. A count of -4 is raised to 0. A count of 2000000000 is cut to 10000, which at 500 each
    // gives the 5000000 in the caption; the uncut product would not fit a 32-bit int.
    const Case cases[] = {
        {"1", [] { PreferenceStore::SetInt("workState", 1); }, true, "Забрать 0 руб.", false},
        {"2", [] { PreferenceStore::SetInt("workState", 2); }, false, WorkCarTrigger::kStartCaption, false},
        {"text 1", [] { PreferenceStore::SetString("workState", "1"); }, false, WorkCarTrigger::kStartCaption,
         false},
        {"float 1", [] { PreferenceStore::SetFloat("workState", 1); }, false, WorkCarTrigger::kStartCaption,
         false},
        {"negative count",
         [] {
             PreferenceStore::SetInt("workState", 1);
             PreferenceStore::SetInt("Unloaded", -4);
         },
         true, "Забрать 0 руб.", true},
        {"huge count",
         [] {
             PreferenceStore::SetInt("workState", 1);
             PreferenceStore::SetInt("Unloaded", 2000000000);
         },
         true, "Забрать 5000000 руб.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore::DeleteAll();
        c.save();
        // Opened before the world is built, so that it catches the warnings given while the saved
        // count is read.
        LogCapture log;
        CarJobWorld t;
        t.BuildJobs();
        EXPECT_EQ(t.delivery->WorkState(), c.running);
        // A restored delivery also brings its loading zone back, while a rejected state leaves the
        // zone hidden.
        EXPECT_EQ(t.loadingZone->ActiveSelf(), c.running);
        Enter(t, *t.delivery);
        EXPECT_EQ(Caption(t.deliveryButton), c.deliveryCaption);
        EXPECT_EQ(log.ContainsSubstring("\"Unloaded\""), c.warned);
    }
}

TEST(CarJobGivers, ARestoredJobThatCannotStartStillOffersThePay) {
    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt("workState_2", 1);
    PreferenceStore::SetInt("numberTrash", 2);
    CarJobWorld t;
    // The locked door keeps the job from being set up again, so the platform stays empty. The job
    // still counts as running, and its two saved bags pay 2 * 150 = 300.
    t.BuildJobs(true);
    EXPECT_TRUE(t.rubbish->WorkState());
    EXPECT_EQ(t.platform->ChildCount(), 0);
    Enter(t, *t.rubbish);
    EXPECT_EQ(Caption(t.trashButton), "Забрать 300 руб.");
    // Getting into a car must hide this button too, even with pay on offer.
    GetInCar::actionSit.Raise();
    EXPECT_EQ(Caption(t.trashButton), "<hidden>");
}
