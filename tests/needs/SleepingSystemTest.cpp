#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "needs/SleepingSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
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

}  // namespace
