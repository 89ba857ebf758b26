/*
 * Checks how a sleep moves the clock and the player's fatigue, each case in its own world over its
 * own temporary preference store. One test stores a time and day, calls SleepFor directly and
 * compares the clock, the stored day and the day and week events. The other goes through the whole
 * press: look at the bed, click, sit out the fade, then read the fatigue and the advert requests.
 * Preferences are written before the scene is built, so that the components start from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "furnishing/ShowButtonFurniture.h"
#include "needs/NeedsSystem.h"
#include "needs/SleepingSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Random.h"
#include "player/RigScene.h"
#include "player/SceneLoader.h"
#include "player/TempStore.h"
#include "world_time/TimeController.h"

using namespace kh;

namespace {

// Counts the clock's day and week events.
class DayCounter : public Component {
public:
    KH_COMPONENT(DayCounter)
    int days = 0, weeks = 0;
    void OnEnable() override {
        // The events are static and outlive each case's world, so both handlers have to come off
        // again in OnDisable; a leftover one would call into a destroyed counter.
        TimeController::OnNewDay.Add(this, &DayCounter::Day);
        TimeController::OnNewWeek.Add(this, &DayCounter::Week);
    }
    void OnDisable() override {
        TimeController::OnNewDay.Remove(this, &DayCounter::Day);
        TimeController::OnNewWeek.Remove(this, &DayCounter::Week);
    }
    void Day() { ++days; }
    void Week() { ++weeks; }
};

// The phase of a displayed time: phase 0 is 15:00.
float Phase(int hour, int minute) { return (float((hour - 15 + 24) % 24) + float(minute) / 60) / 24; }

TEST(Sleeping, TheDayTurnsExactlyWhenTheSleepPassesMidnight) {
    struct Case {
        const char* what;
        int day, hour, minute;
        float hours;
        int endDay, endHour, days, weeks;
    } cases[] = {
        {"22:00 + 5", 0, 22, 0, 5, 1, 3, 1, 0},
        {"02:00 + 5", 0, 2, 0, 5, 0, 7, 0, 0},
        {"14:30 + 10 (afternoon past midnight)", 0, 14, 30, 10, 1, 0, 1, 0},
        {"Sunday 22:00 + 5", 6, 22, 0, 5, 0, 3, 1, 1},
        {"20:00 + 4 ends within 00:00", 2, 20, 0, 4.002f, 3, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempStore store;
        World world;
        Handle<TimeController> clock;
        Handle<SleepingSystem> sleep;
        Handle<DayCounter> counter;
        // Phase counts from 15:00, so 22:00 is stored as 7/24 and 14:30 as 23.5/24. The phase
        // therefore wraps in the afternoon, while the day must still turn at midnight.
        PreferenceStore::SetFloat("CurrentTime", Phase(c.hour, c.minute));
        PreferenceStore::SetInt("CurrentDay", c.day);
        world.BuildScene("Village", [&](World& w) {
            Object& o = w.CreateObject("WorldTime");
            clock = &o.AddComponent<TimeController>();
            counter = &o.AddComponent<DayCounter>();
            sleep = &o.AddComponent<SleepingSystem>();
            sleep->timeController = clock;
        });
        world.Frame(0.02f);
        ASSERT_EQ(clock->Hours(), c.hour);
        sleep->SleepFor(c.hours);
        EXPECT_EQ(clock->Hours(), c.endHour);
        EXPECT_EQ(clock->DayOfWeek(), c.endDay);
        EXPECT_EQ(PreferenceStore::GetInt("CurrentDay"), c.endDay);
        for (int i = 0; i < 50; ++i) world.Frame(0.02f);  // the clock's own steps turn nothing more
        EXPECT_EQ(counter->days, c.days);
        EXPECT_EQ(counter->weeks, c.weeks);
        EXPECT_EQ(clock->DayOfWeek(), c.endDay);
    }
}

TEST(Sleeping, OnlyATiredPlayerSleepsOnceAndWakesWithFatigueRaisedByTheHoursSlept) {
    for (float fatigue : {70.0f, 69.9f, 5.0f}) {
        SCOPED_TRACE(fatigue);
        test::TempStore store;
        PreferenceStore::SetFloat("Fatigue", fatigue);
        test::RigWorld rig;
        Handle<SleepingSystem> sleep;
        Handle<NeedsSystem> needs;
        rig.Build({0, 0.05f, 0}, true, [&](World& w) {
            Object& bed = w.CreateObject("Bed");
            bed.SetTag("Bed");
            bed.SetPosition({0, 0.25f, 1.5f});
            bed.AddComponent<BoxCollider>().size = {1, 0.5f, 2};
            Object& o = w.CreateObject("Sleeping");
            needs = &o.AddComponent<NeedsSystem>();
            needs->secondsToEmptyFatigue = 1e9f;  // the fade's frames take nothing off
            sleep = &o.AddComponent<SleepingSystem>();
            sleep->timeController = &o.AddComponent<TimeController>();
            sleep->needSystem = needs;
        });
        int adverts = 0;
        SceneLoader::interstitialRequested.AddStatic(&adverts, [&adverts] { ++adverts; });
        rig.Frames(2);
        rig.camera->SetLocalRotation(Quat::Euler(45, 0, 0));  // down at the bed
        // Seeding twice with the same number lets the test draw the very length that OnClickSleep
        // will draw. This holds only while that is the first draw the press makes.
        Random::Seed(7);
        const float hours = Random::Range(SleepingSystem::kShortestSleep, SleepingSystem::kLongestSleep);
        Random::Seed(7);
        sleep->OnClickSleep();
        EXPECT_EQ(sleep->IsSleeping(), fatigue < 70);
        if (sleep->IsSleeping()) {
            rig.Frames(10);
            // A press or a furniture use during the fade starts no second sleep.
            sleep->OnClickSleep();
            ShowButtonFurniture::Used.Raise();
            rig.Frames(150);
            EXPECT_FALSE(sleep->IsSleeping());
            // The gain is ten points per hour less ten, cut to a whole number, and the result is
            // capped at 100. A sleep of 7.56 hours would give int(65.6) = 65, so 5 wakes at 70 and
            // 69.9 at 100.
            EXPECT_NEAR(needs->FatigueAmount(), std::min(100.0f, fatigue + float(int(hours * 10 - 10))),
                        0.01f);
        }
        EXPECT_EQ(adverts, fatigue < 70 ? 1 : 0);
        // The handler captures a local of this pass by reference, so it must leave the static
        // event before the pass ends.
        SceneLoader::interstitialRequested.RemoveStatic(&adverts);
    }
}

}  // namespace
