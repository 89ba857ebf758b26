/*
 * Tests a timed car race: a countdown at point 0, the points in order, then a finish that beats
 * the record or uses up one of three tries. StartRace stores the quest value before it builds the
 * villager, who carries the price, and the race, whose points are entered through Pass. Tests
 * about results call FinishRace with a chosen time, while tests about the course wait through the
 * countdown and drive the points. Raising taskSelected after a change of the stored value makes
 * the race show or hide itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/util/Format.h"
#include "player/GemeObjectType.h"
#include "quests/QuestFixture.h"
#include "quests/RaceQuest.h"
#include "quests/RaceTrigger.h"

namespace kh::test {
namespace {

constexpr const char* kQuest = "Quest_Race";

class RaceTest : public QuestTest {
protected:
    // Вадим (for the price) and a race of `points` points, after its start.
    RaceQuest& StartRace(int value, int points = 3) {
        PreferenceStore::SetInt(kQuest, value);
        StartQuestGame();
        vadim_ = AddVillager(OneNode(""), kQuest);
        // A price that is not zero, so that a test can tell whether the race cleared it or left it
        // alone.
        vadim_->SetRequiredAmount(3000);
        Object& root = GetWorld().CreateObject("Race");
        auto& race = root.AddComponent<RaceQuest>();
        race.questName = kQuest;
        race.dialogManager = vadim_;
        for (int i = 0; i < points; ++i) {
            Object& point = GetWorld().CreateObject("RaceT" + std::to_string(i), &root);
            point.AddComponent<BoxCollider>().SetTrigger(true);
            // The index must equal the point's place in the list: Pass and Shown pick points by
            // place, the race by this index.
            point.AddComponent<RaceTrigger>().triggerIndex = i;
            race.triggerPoints.push_back(&point);
        }
        Object& car = GetWorld().CreateObject("Car");
        // This type tells the car's collider from the player's, which the tests use for someone on
        // foot.
        car.AddComponent<GemeObjectType>().type = "Car";
        car_ = &car.AddComponent<BoxCollider>();
        // Turns false when a win removes the race; the returned reference must not be used after
        // that.
        race_ = &race;
        Frames(1);
        return race;
    }
    // Rounds to the nearest whole frame, so a quotient just under a whole number does not lose a
    // frame.
    void Seconds(float s) { Frames(int(std::lround(s / kFrame))); }
    // Calls the point's handler without physics, so a test can also enter a point that is hidden
    // or out of turn.
    void Pass(int point, Collider& who) {
        race_->triggerPoints[size_t(point)]->GetComponent<RaceTrigger>()->OnTriggerEnter(who);
    }
    // Asks about the whole hierarchy: hiding the race hides its points too.
    bool Shown(int point) { return race_->triggerPoints[size_t(point)]->ActiveInHierarchy(); }
    // Through the countdown at the start: the clock runs from here.
    void Start() {
        // The start point is on show about a second after the race starts, hence the wait before
        // driving in.
        Seconds(1.1f);
        Pass(0, *car_);
        // A little more than the three seconds counted down.
        Seconds(3.1f);
        ASSERT_TRUE(race_->raceStarted);
    }

    Handle<DialogManager> vadim_;
    Handle<RaceQuest> race_;
    Collider* car_ = nullptr;
};

TEST_F(RaceTest, AFinishUnderTheRecordWinsAndTheTimeShowsTwoDecimals) {
    const struct {
        double seconds;
        // Exactly 203 seconds does not win: a time has to be under the record, not equal to it.
        const char* message;
        int value;
    } cases[] = {
        {202.99, "Финиш! Время: 202.99 сек., рекорд побит", 2},
        {203.00, "Финиш! Время: 203.00 сек., я не побил рекорд, нужно пробовать еще раз,", 1},
        {202.995, "Финиш! Время: 203.00 сек., рекорд побит", 2},  // shown rounded, yet under the record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        StartRace(1).FinishRace(c.seconds);
        // A win removes the race at the end of the frame, so the handle is checked after one.
        Frames(1);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(QuestValues::Read(kQuest), c.value);
        EXPECT_EQ(bool(race_), c.value == 1) << "a win removes the race";
        EXPECT_EQ(vadim_->RequiredAmount(), c.value == 2 ? 0 : 3000);
        // Drops this case's world, so the next case starts with a race and a price of its own.
        world_.reset();
    }
}

TEST_F(RaceTest, ThreeSlowFinishesEndTheTryAndABoughtTryEndsAtTheNextOne) {
    RaceQuest& race = StartRace(1);
    // Cleared by hand, so that the third slow finish can be seen to set the price back to 3000.
    vadim_->SetRequiredAmount(0);
    race.FinishRace(240);
    race.FinishRace(230.5);
    EXPECT_EQ(Message(), "Финиш! Время: 230.50 сек., я не побил рекорд, нужно пробовать еще раз,");
    EXPECT_EQ(QuestValues::Read(kQuest), 1);
    // The third slow finish ends the try: the value goes to 4 and the race hides.
    race.FinishRace(250);
    EXPECT_EQ(Message(), "Финиш! Время: 250.00 сек., я не побил рекорд за 3 попытки");
    EXPECT_EQ(QuestValues::Read(kQuest), 4);
    EXPECT_EQ(vadim_->RequiredAmount(), 3000);
    EXPECT_FALSE(race.GetObject().ActiveSelf());

    // Paid (0), then taken again (1): the race is back, and the run's count goes on.
    for (int value : {0, 1}) {
        PreferenceStore::SetInt(kQuest, value);
        DialogManager::taskSelected.Raise();
    }
    EXPECT_TRUE(race.GetObject().ActiveSelf());
    // The count is still at three or more, so this single slow finish ends the bought try at once.
    race.FinishRace(210);
    EXPECT_EQ(Message(), "Финиш! Время: 210.00 сек., я не побил рекорд за 3 попытки");
    EXPECT_EQ(QuestValues::Read(kQuest), 4);

    // A win at 4 shows its message and changes nothing else.
    race.FinishRace(150);
    Frames(1);
    EXPECT_EQ(Message(), "Финиш! Время: 150.00 сек., рекорд побит");
    EXPECT_EQ(QuestValues::Read(kQuest), 4);
    // At value 1 a win would remove the race and clear the price; at 4 both must stay.
    EXPECT_TRUE(race_);
    EXPECT_EQ(vadim_->RequiredAmount(), 3000);
}

TEST_F(RaceTest, OneCountdownAtTheStartThenThePointsInOrderByCarsOnly) {
    RaceQuest& race = StartRace(1);
    Seconds(1.1f);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    Seconds(3);
    EXPECT_EQ(Message(), RaceQuest::kStartHint);

    // A car at a later point and the player on foot at the start: neither may begin the countdown.
    Pass(1, *car_);
    Pass(0, *playerCollider_);
    EXPECT_FALSE(race.CountingDown()) << "only a car at the start begins the countdown";
    Pass(0, *car_);
    EXPECT_EQ(Message(), "Обратный отсчет: 3...");
    Seconds(1.5f);
    Pass(0, *car_);  // rolled out and back in
    // 1.5 + 1.6 = 3.1 seconds since the first entry. Had the second entry begun the count anew,
    // the signal would come only after 4.5.
    Seconds(1.6f);
    EXPECT_EQ(Message(), "СТАРТ!!!");
    EXPECT_EQ(race.currentTriggerIndex, 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    // Runs past that 4.5 second mark too, where a second countdown would have set the race back.
    Seconds(3);
    EXPECT_EQ(race.currentTriggerIndex, 1) << "no second signal";
    EXPECT_TRUE(Shown(1));

    Pass(2, *car_);
    Pass(1, *playerCollider_);
    EXPECT_EQ(race.currentTriggerIndex, 1) << "out of order or on foot: ignored";
    Pass(1, *car_);
    EXPECT_TRUE(Shown(2));
    Seconds(20);
    // Worked out before the last point is entered, with no frame in between, so the race reads the
    // same clock.
    std::string time = Format("{0:F2}", Time::TimeSinceStart() - race.startTime);
    Pass(2, *car_);
    EXPECT_EQ(Message(), "Финиш! Время: " + time + " сек., рекорд побит");
    EXPECT_EQ(QuestValues::Read(kQuest), 2);
}

TEST_F(RaceTest, HidingTheRaceMidCountdownStopsItAndTheNextStartCountsAgain) {
    RaceQuest& race = StartRace(1);
    Seconds(1.1f);
    Pass(0, *car_);
    Seconds(1);
    PreferenceStore::SetInt(kQuest, 0);
    DialogManager::taskSelected.Raise();
    // One second was counted before the race was hidden, so these three would have carried a
    // running countdown past its end.
    Seconds(3);
    EXPECT_FALSE(race.raceStarted);
    PreferenceStore::SetInt(kQuest, 1);
    DialogManager::taskSelected.Raise();
    Start();
    EXPECT_EQ(race.currentTriggerIndex, 1);
}

TEST_F(RaceTest, AnotherVillagersAnswerLeavesARaceUnderWay) {
    RaceQuest& race = StartRace(1);
    Start();
    Pass(1, *car_);
    // The stored value is still 1: the event alone must not restart the race.
    DialogManager::taskSelected.Raise();
    // As long as the start point takes to appear after a fresh start, so a restart would show in
    // the index by now.
    Seconds(1.1f);
    EXPECT_TRUE(race.raceStarted);
    EXPECT_EQ(race.currentTriggerIndex, 2);
}

TEST_F(RaceTest, TheClockIsGameTimeSoALongStallCountsAQuarterSecond) {
    RaceQuest& race = StartRace(1);
    Start();
    Pass(1, *car_);
    double before = Time::TimeSinceStart() - race.startTime;
    // One frame of 30 seconds moves game time by no more than kMaxDeltaTime, and the expected
    // result adds just that to the time before.
    GetWorld().Frame(30);  // the app in the background, or an advert on screen
    Pass(2, *car_);
    EXPECT_EQ(Message(),
              "Финиш! Время: " + Format("{0:F2}", before + World::kMaxDeltaTime) + " сек., рекорд побит");
}

TEST_F(RaceTest, AHandEditedValueHidesTheRaceWithOneWarning) {
    // Opened before the race is built, so a warning from its start is counted along with those
    // from the two events.
    LogCapture log;
    RaceQuest& race = StartRace(9);
    DialogManager::taskSelected.Raise();
    DialogManager::taskSelected.Raise();
    EXPECT_FALSE(race.GetObject().ActiveSelf());
    EXPECT_EQ(QuestValues::Read(kQuest), 9) << "nothing written";
    EXPECT_EQ(vadim_->RequiredAmount(), 3000) << "the price is left as it is";
    EXPECT_EQ(Containing(log, "вне 0..4"), 1u);
}

TEST_F(RaceTest, APointWithoutARaceSaysSoOnceAndIgnoresCars) {
    StartQuestGame();
    LogCapture log;
    Object& point = GetWorld().CreateObject("RaceT0");
    auto& trigger = point.AddComponent<RaceTrigger>();
    // Two frames and then a car, yet one message in all: the missing race is reported once, not
    // per frame or per entry.
    Frames(2);
    Object& car = GetWorld().CreateObject("Car");
    car.AddComponent<GemeObjectType>().type = "Car";
    trigger.OnTriggerEnter(car.AddComponent<BoxCollider>());
    EXPECT_EQ(Containing(log, "no RaceQuest"), 1u);
}

TEST_F(RaceTest, TheSceneCheckWantsOneRaceWithItsPointsInOrder) {
    RaceQuest& race = StartRace(0);
    EXPECT_TRUE(RaceQuest::Faults(GetWorld()).empty());
    // Plants the faults after a check that found none. The list becomes T0, T1, T0 with T1
    // claiming index 2, so places 0 and 2 report a repeated point, and places 1 and 2 a wrong
    // index. The second race has a single point, too few for a start and a finish.
    race.triggerPoints[1]->GetComponent<RaceTrigger>()->triggerIndex = 2;
    race.triggerPoints[2] = race.triggerPoints[0];
    GetWorld().CreateObject("SecondRace").AddComponent<RaceQuest>().triggerPoints = {race.triggerPoints[0]};
    EXPECT_EQ(RaceQuest::Faults(GetWorld()),
              (std::vector<std::string>{
                  "the scene has 2 races; it needs exactly one", "Race: point 0 is listed 2 times",
                  "Race: point 1 (Race/RaceT1) says it is point 2",
                  "Race: point 2 (Race/RaceT0) says it is point 0", "Race: point 2 is listed 2 times",
                  "SecondRace: a race needs a start and a finish"}));
}

}  // namespace
}  // namespace kh::test
