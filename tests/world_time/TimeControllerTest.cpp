/*
 * Checks the game clock: how it advances, announces hours, days and weeks, loads and saves, and
 * colours the scene. Time is a phase from 0 to 1 that begins at 15:00, so 21:00 is 0.25 and 10:00
 * is about 0.79. Most tests store a phase and a weekday, build the scene, run fixed steps of 0.02
 * s and then read the clock, its label, the recorded events or the lights. Values have to be
 * stored before the build, and log capture has to begin before the messages it looks for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ClockScene.h"
#include "platform/base/Log.h"
#include "platform/render/RenderSettings.h"

using namespace kh;
using test::Phase;

namespace {

struct RunCase {
    const char* what;
    bool stored;  // false: a new game
    float phase;
    int day;
    float dayLength;
    int steps;
    // The label after the last step, with the weekday counted from Monday as 0.
    const char* label;
    // Every event of the whole run in the order raised; an empty list means that none may come.
    std::vector<std::string> events;
};

TEST(TimeController, StepsShowTheClockAndRaiseHourDayAndWeekInOrder) {
    // A new game counts its first 10:00 as a new hour, while a loaded one stays quiet until the
    // hour really turns. In the whole-day row the hours 11 to 23 and 0 give 14 events, then the
    // day turns, then 1 to 10 give ten more.
    const RunCase cases[] = {
        {"a new game", false, 0, 0, 3600, 1, "10:00 Пн", {"hour"}},
        {"a loaded game in mid-hour", true, Phase(14, 30, 10), 1, 3600, 1, "14:30 Вт", {}},
        {"a loaded game crossing the hour", true, Phase(14, 59, 30), 1, test::kMinutePerStep, 1, "15:00 Вт", {"hour"}},
        // The day turns at 00:00, the label shows the new day from the next step.
        {"midnight", true, Phase(23, 58, 30), 2, test::kMinutePerStep, 2, "00:00 Ср", {"hour", "day"}},
        {"the minute after midnight", true, Phase(23, 58, 30), 2, test::kMinutePerStep, 3, "00:01 Чт", {"hour", "day"}},
        {"Sunday to Monday", true, Phase(23, 59, 30), 6, test::kMinutePerStep, 2, "00:01 Пн", {"hour", "day", "week"}},
        // Only one day passes at midnight however long the clock stays in minute 0.
        {"a slow midnight", true, Phase(23, 59, 59), 3, 3600 * 24, 200, "00:00 Пт", {"hour", "day"}},
        {"a whole day", true, Phase(10, 0, 30), 0, test::kMinutePerStep, 24 * 60, "10:00 Вт",
         {"hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour",
          "day", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour", "hour"}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::ClockScene scene;
        if (c.stored) test::ClockScene::StoreTime(c.phase, c.day);
        // At 3600 s a day one step is about half a game second; at kMinutePerStep it is a full
        // minute. The slow midnight runs in real time, so its 200 steps cover only 4 s and end at
        // about 00:00:03.
        scene.Build([&](TimeController& clock) { clock.dayDurationInSeconds = c.dayLength; });
        scene.Steps(c.steps);
        EXPECT_EQ(scene.label->text, c.label);
        EXPECT_EQ(scene.log.events, c.events);
        EXPECT_GE(scene.clock->CurrentTime(), 0);
        EXPECT_LE(scene.clock->CurrentTime(), 1);
    }
}

TEST(TimeController, TheHourAfterTwentyThreeIsZeroAndTheEventsComeInsideTheStep) {
    test::ClockScene scene;
    test::ClockScene::StoreTime(Phase(23, 59, 30), 0);
    scene.Build([](TimeController& clock) { clock.dayDurationInSeconds = test::kMinutePerStep; });
    int hourSeen = -1;
    // The event is static and outlives this test, and the lambda refers to local variables, so it
    // has to be removed again under the same key.
    TimeController::OnNewHour.AddStatic(&hourSeen, [&] { hourSeen = scene.clock->Hours(); });
    scene.Steps(1);
    TimeController::OnNewHour.RemoveStatic(&hourSeen);
    EXPECT_EQ(hourSeen, 0);  // subscribers already read the new hour
    // The weekday has also moved on within this one step, from 0 to 1, although the label would
    // still show the old day.
    EXPECT_EQ(scene.clock->DayOfWeek(), 1);
}

struct LoadCase {
    const char* what;
    // A plain function pointer, which the lambdas below can convert to because they capture
    // nothing.
    void (*fixture)();
    float phase;
    int day;
    // The hour right after the start, before any step. A new game still reads 0 here, and a loaded
    // one already has its real hour.
    int hours;
    bool warned;
};

TEST(TimeController, LoadingTakesBothKeysOrNeitherAndRepairsDamagedValues) {
    // The two keys are repaired differently: a day of 9 becomes 0 and is not wrapped to 2, while a
    // phase of 1.25 keeps its fraction, 0.25. An endless phase falls back to 10:00 but keeps the
    // stored day. A phase of the wrong type does the same without a warning.
    const LoadCase cases[] = {
        {"both keys", [] { test::ClockScene::StoreTime(Phase(20, 59, 30), 6); }, Phase(20, 59, 30), 6, 20, false},
        {"no day", [] { PreferenceStore::SetFloat("CurrentTime", 0.25f); }, TimeController::kNewGamePhase, 0, 0, false},
        {"no time", [] { PreferenceStore::SetInt("CurrentDay", 3); }, TimeController::kNewGamePhase, 0, 0, false},
        {"a day out of the week", [] { test::ClockScene::StoreTime(0.25f, 9); }, 0.25f, 0, 21, true},
        {"a negative day", [] { test::ClockScene::StoreTime(0.25f, -1); }, 0.25f, 0, 21, true},
        // The store itself keeps no NaN; an endless value is what a damaged save can hold.
        {"an endless phase", [] { test::ClockScene::StoreTime(std::numeric_limits<float>::infinity(), 2); },
         TimeController::kNewGamePhase, 2, 10, true},
        {"a negative endless phase", [] { test::ClockScene::StoreTime(-std::numeric_limits<float>::infinity(), 2); },
         TimeController::kNewGamePhase, 2, 10, true},
        {"a phase past a day", [] { test::ClockScene::StoreTime(1.25f, 4); }, 0.25f, 4, 21, true},
        {"a phase of the wrong type",
         [] {
             PreferenceStore::SetString("CurrentTime", "noon");
             PreferenceStore::SetInt("CurrentDay", 5);
         },
         TimeController::kNewGamePhase, 5, 10, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::ClockScene scene;
        // Runs after the scene is constructed, so that it writes to that scene's store, and before
        // Build, so that the clock finds the values.
        c.fixture();
        LogCapture log;
        scene.Build();
        scene.world.Frame(0);  // the start, no physics step yet
        EXPECT_FLOAT_EQ(scene.clock->CurrentTime(), c.phase);
        EXPECT_EQ(scene.clock->DayOfWeek(), c.day);
        EXPECT_EQ(scene.clock->Hours(), c.hours);
        // Checks both directions: rows not marked as warned must log no such message.
        EXPECT_EQ(log.ContainsSubstring("TimeController: the saved"), c.warned);
        scene.Steps(1);
        // The hour 0 stands for a new game here, whose first step moves it to 10 and so raises the
        // event; the others already hold their hour.
        EXPECT_EQ(scene.log.Count("hour"), c.hours == 0 ? 1 : 0);  // a new game announces its first hour
    }
}

TEST(TimeController, SavesEveryTenSecondsOfGameTimeAndNotAtQuit) {
    test::ClockScene scene;
    scene.Build();
    scene.Steps(499);  // 9.98 s
    EXPECT_FALSE(PreferenceStore::HasKey("CurrentTime"));
    // Brings the total to 504 steps, or 10.08 s, just past the saving point.
    scene.Steps(5);
    ASSERT_TRUE(PreferenceStore::HasKey("CurrentTime"));
    float saved = PreferenceStore::GetFloat("CurrentTime");
    // The tolerance of 5e-5 of a 3600 s day is 0.18 s, or nine steps, so the save may fall a few
    // steps to either side of ten seconds.
    EXPECT_NEAR(saved, TimeController::kNewGamePhase + 10.0f / 3600, 5e-5f);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentDay", -1), 0);
    scene.store.Restart();  // only what was flushed survives
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("CurrentTime"), saved);

    // Two more seconds move the clock on without reaching the next save, so a save at quit would
    // show as a changed value.
    scene.Steps(100);
    // Moves the tint away from mid grey, so that the check after Quit proves it was put back.
    scene.sky->SetColor("_Tint", Color(0.1f, 0.1f, 0.1f));
    scene.world.Quit();
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("CurrentTime"), saved);
    EXPECT_EQ(scene.sky->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(TimeController, SunMoonAndSkyFollowThePhase) {
    struct Case {
        float phase;
        // The sun follows the cosine of the phase and stops at zero: at 0.125 that is cos 45°, or
        // 0.7071. The moon shines in the opposite half of the day and never above 0.15.
        float sun, moon;
    } cases[] = {
        {0, 1, 0},               // 15:00, the sun at its highest
        {0.25f, 0, 0},           // 21:00, both on the horizon
        {0.5f, 0, 0.15f},        // 03:00, the moon at its highest, capped
        {0.125f, 0.7071f, 0},    // 18:00
        {0.875f, 0.7071f, 0},    // 12:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        test::ClockScene scene;
        test::ClockScene::StoreTime(c.phase, 0);
        scene.Build([](TimeController& clock) {
            clock.fogGradient = Gradient({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}});
            clock.ambientGradient = Gradient({{Color::Black(), 0}, {Color::White(), 1}});
            // Over one step of 0.02 s this turns the sky by 2 degrees, enough to carry 359 past
            // the full circle.
            clock.rotationSpeed = 100;
        });
        scene.sky->SetFloat("_Rotation", 359);
        scene.Steps(1);
        // Read after the step, because the colours follow the phase it ended on and not the stored
        // one.
        float p = scene.clock->CurrentTime();
        EXPECT_NEAR(scene.sun->intensity, c.sun, 1e-3f);
        EXPECT_NEAR(scene.clock->intensity, c.sun, 1e-3f);
        EXPECT_NEAR(scene.moon->intensity, c.moon, 1e-3f);
        Vec3 right = scene.sun->GetObject().Right();  // a pure pitch keeps the world's x axis
        EXPECT_NEAR(right.x, 1, 1e-4f);
        // The fog fades from red to blue over the day, so its red part is 1 - p: 0.75 at 21:00.
        EXPECT_NEAR(RenderSettings::FogColor().r, 1 - p, 1e-4f);
        EXPECT_NEAR(RenderSettings::AmbientLight().g, p, 1e-4f);
        // Rises in a straight line from 0.1 at phase 0 to 1.5 at phase 1; at 0.25 it is 0.45.
        EXPECT_NEAR(RenderSettings::ReflectionIntensity(), 0.1f + 1.4f * p, 1e-4f);
        EXPECT_EQ(scene.sky->GetColor("_Tint"), Color::White());  // an empty gradient reads white
        EXPECT_NEAR(scene.sky->GetFloat("_Rotation"), 1, 1e-3f);  // 359 + 2, wrapped
    }
}

TEST(TimeController, ADayOfNoLengthStandsStillWithOneDiagnostic) {
    test::ClockScene scene;
    test::ClockScene::StoreTime(Phase(12, 0, 30), 0);
    LogCapture log;
    scene.Build([](TimeController& clock) { clock.dayDurationInSeconds = 0; });
    scene.Steps(5);
    EXPECT_FLOAT_EQ(scene.clock->CurrentTime(), Phase(12, 0, 30));
    EXPECT_EQ(scene.label->text, "12:00 Пн");
    // The wider tolerance covers the 30 s past noon, which lift the sun to about 0.7087.
    EXPECT_NEAR(scene.sun->intensity, 0.7071f, 3e-3f);  // the colouring still runs
    int warnings = 0;
    // Each matching message adds one. All five steps meet the zero length, but only one warning
    // may result.
    for (const LogEntry& e : log.Entries()) warnings += e.message.find("dayDurationInSeconds") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(TimeController, WithoutItsSceneReferencesTheClockStillRuns) {
    test::ClockScene scene;
    LogCapture log;
    scene.Build([](TimeController& clock) {
        // Clears the references while the scene is being built, before the clock starts and looks
        // for them.
        clock.directionalLight = nullptr;
        clock.moon = nullptr;
        clock.skyboxMaterial = nullptr;
        clock.timeText = nullptr;
    });
    scene.Steps(3);
    EXPECT_EQ(scene.clock->Hours(), 10);
    // The label object still exists, but the clock has no link to it and so writes nothing there.
    EXPECT_EQ(scene.label->text, "");
    EXPECT_TRUE(log.Contains("TimeController: no sun; the sun is not turned"));
    EXPECT_TRUE(log.Contains("TimeController: no moon; the moon is not turned"));
    EXPECT_TRUE(log.Contains("TimeController: no sky material; the sky is not coloured or spun"));
}

TEST(TimeController, TimeScaleZeroStopsTheClockAndFastTimeTogglesOnlyItsTwoLengths) {
    test::ClockScene scene;
    scene.Build();
    scene.Steps(1);
    float before = scene.clock->CurrentTime();
    scene.world.SetTimeScale(0);
    // A second of steps at scale zero must leave the phase where it was.
    scene.Steps(50);
    EXPECT_FLOAT_EQ(scene.clock->CurrentTime(), before);

    TimeController& clock = *scene.clock;
    clock.TempMethod();
    EXPECT_EQ(clock.dayDurationInSeconds, 30);
    clock.TempMethod();
    EXPECT_EQ(clock.dayDurationInSeconds, 3600);
    // 120 is neither of the two lengths that TempMethod swaps, 3600 and 30, so the call must leave
    // it alone.
    clock.dayDurationInSeconds = 120;
    clock.TempMethod();
    EXPECT_EQ(clock.dayDurationInSeconds, 120);
}

}  // namespace
