/*
 * Runs a timed race through an ordered list of points and records the result in the quest value.
 * UpdateState shows, hides or destroys the race by that value, and a newly active quest starts
 * RestartRace, which resets the run and shows the first point. TriggerReached starts the countdown
 * there, then moves from point to point until FinishRace judges the time. A slow finish leads to
 * another restart or to a retry that must be bought.
 */
#include "quests/RaceQuest.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"
#include "quests/DialogManager.h"
#include "quests/QuestValues.h"
#include "quests/RaceTrigger.h"

namespace kh {

void RaceQuest::Start() {
    // Stays subscribed while the object is hidden, because the event that makes the quest active
    // must reach it to show it again.
    DialogManager::taskSelected.Add(this, &RaceQuest::UpdateState);
    UpdateState();
}

void RaceQuest::OnDestroy() { DialogManager::taskSelected.Remove(this, &RaceQuest::UpdateState); }

// Hidden, the routines have stopped: a countdown cut short is no longer running.
void RaceQuest::OnDisable() { countingDown_ = false; }

void RaceQuest::UpdateState() {
    if (IsDestroyRequested()) return;
    QuestState previous = questState;
    // The upper limit here is 4, as the race also uses Purchase; anything outside 0..4 reads 0 and
    // hides the race.
    questState = QuestState(QuestValues::Read(questName, int(QuestState::Purchase)));
    switch (questState) {
        case QuestState::Inactive:
            GetObject().SetActive(false);
            break;
        case QuestState::Active:
            // Shown before the routine starts, since hiding the object stops its routines.
            GetObject().SetActive(true);
            // Another villager's answer raises the same event: a race under way goes on.
            if (previous != QuestState::Active) {
                StopRoutine(restart_);
                restart_ = StartRoutine(RestartRace());
            }
            break;
        case QuestState::Complete:
        case QuestState::Reward:
            SetPrice(0);
            GetWorld().Destroy(&GetObject());
            break;
        case QuestState::Purchase:
            GetObject().SetActive(false);
            SetPrice(kRetryPrice);
            break;
    }
}

Routine RaceQuest::RestartRace() {
    co_await WaitSeconds{1};
    // A countdown left running would set raceStarted and advance the index in the middle of the
    // fresh run.
    StopRoutine(countdown_);
    countingDown_ = false;
    raceStarted = false;
    currentTriggerIndex = 0;
    startTime = 0;
    // Hides the points left over from the last run, so that only the start is shown.
    for (int i = 0; i < int(triggerPoints.size()); ++i) ShowPoint(i, false);
    ActivateTriggerPoint(0);
    co_await WaitSeconds{3};
    MessageManager::DisplayStaticMessage(kStartHint, kStartHintSeconds);
}

void RaceQuest::TriggerReached(int index) {
    // Points count in list order: with three points, 0 starts the countdown, then 1 and 2 must
    // follow, and a repeat or a skipped point is ignored. After the finish the index is 3, which
    // matches no point until the restart resets it.
    if (index != currentTriggerIndex) return;
    if (!raceStarted) {
        // One countdown at a time: a car rolling out of the start and back in waits for it.
        if (index == 0 && !countingDown_) {
            countingDown_ = true;
            countdown_ = StartRoutine(StartCountdown());
        }
        // The start point does not advance the index here; StartCountdown does that when the race
        // begins.
        return;
    }
    ShowPoint(index, false);
    ++currentTriggerIndex;
    if (currentTriggerIndex < int(triggerPoints.size())) {
        ActivateTriggerPoint(currentTriggerIndex);
        return;
    }
    FinishRace(Time::TimeSinceStart() - startTime);
}

void RaceQuest::FinishRace(double seconds) {
    std::string finish = kFinishPrefix + Format("{0:F2}", seconds);
    // The time must be below the limit; a finish exactly on it counts as slow.
    if (seconds < kRecordSeconds) {
        MessageManager::DisplayStaticMessage(finish + kWon, kWonSeconds);
        // If the quest is no longer active, the winning message still shows but the stored value
        // is left alone.
        if (QuestValues::Read(questName) != int(QuestState::Active)) return;
        QuestValues::Write(questName, int(QuestState::Complete));
        PreferenceStore::Save();
        // Write raises no task event, so the state, price and object are brought in line here.
        questState = QuestState::Complete;
        SetPrice(0);
        GetWorld().Destroy(&GetObject());
        return;
    }
    ++attempt;
    // Tested after the increase: an allowance of 2 would let two slow finishes restart the race
    // and make the third require a purchase.
    if (attempt > kSlowFinishesAllowed) {
        MessageManager::DisplayStaticMessage(finish + kOutOfTries, kSlowSeconds);
        QuestValues::Write(questName, int(QuestState::Purchase));
        PreferenceStore::Save();
        questState = QuestState::Purchase;
        SetPrice(kRetryPrice);
        GetObject().SetActive(false);
        return;
    }
    MessageManager::DisplayStaticMessage(finish + kTryAgain, kSlowSeconds);
    StopRoutine(restart_);
    restart_ = StartRoutine(RestartRace());
}

Routine RaceQuest::StartCountdown() {
    for (const char* line : kCountdown) {
        MessageManager::DisplayStaticMessage(line, 1);
        co_await WaitSeconds{1};
    }
    MessageManager::DisplayStaticMessage(kGo, 1);
    raceStarted = true;
    // Taken after the countdown, so the waiting is not part of the race time.
    startTime = Time::TimeSinceStart();
    ActivateTriggerPoint(1);
    // The index was still 0 during the countdown, so this makes point 1 the next one accepted.
    ++currentTriggerIndex;
    ShowPoint(0, false);
    countingDown_ = false;
}

void RaceQuest::ActivateTriggerPoint(int index) { ShowPoint(index, true); }

void RaceQuest::ShowPoint(int index, bool shown) {
    // An index outside the list is ignored, so callers need not check the number of points first.
    if (index < 0 || index >= int(triggerPoints.size())) return;
    if (Object* point = triggerPoints[size_t(index)].Get()) point->SetActive(shown);
}

void RaceQuest::SetPrice(int price) {
    if (dialogManager) dialogManager->SetRequiredAmount(price);
}

std::vector<std::string> RaceQuest::Faults(const World& world) {
    std::vector<std::string> faults;
    std::vector<RaceQuest*> races;
    world.VisitAll([&](Object& o) {
        for (RaceQuest* r : o.GetComponents<RaceQuest>()) races.push_back(r);
        return true;
    });
    if (races.size() != 1)
        faults.push_back(Format("the scene has {0} races; it needs exactly one", races.size()));
    for (const RaceQuest* race : races) {
        const std::string where = race->GetObject().Path() + ": ";
        // The countdown moves straight on to point 1, so with a single point there would be
        // nothing left to reach and no finish.
        if (race->triggerPoints.size() < 2)
            faults.push_back(where + "a race needs a start and a finish");
        for (size_t i = 0; i < race->triggerPoints.size(); ++i) {
            const Object* point = race->triggerPoints[i].Get();
            const RaceTrigger* trigger = point ? point->GetComponent<RaceTrigger>() : nullptr;
            if (!trigger)
                faults.push_back(Format("{0}point {1} has no RaceTrigger", where, i));
            else if (trigger->triggerIndex != int(i))
                faults.push_back(Format("{0}point {1} ({2}) says it is point {3}", where, i, point->Path(),
                                        trigger->triggerIndex));
            // Empty entries are not counted as duplicates of each other. A point listed twice is
            // reported at both of its positions.
            auto same = std::count_if(race->triggerPoints.begin(), race->triggerPoints.end(),
                                      [&](const Handle<Object>& p) { return point && p.Get() == point; });
            if (same > 1) faults.push_back(Format("{0}point {1} is listed {2} times", where, i, same));
        }
    }
    return faults;
}

}  // namespace kh
