#pragma once
// Вадим's race round the village against the record: a chain of points to drive through
// in order, the first the start (a countdown runs there), the last the finish. A finish
// under the record wins the quest; three slower ones in a run end the try, and Вадим then
// asks money for another. The points' routines are this object's, so hiding the race
// stops them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "quests/QuestState.h"

namespace kh {

class DialogManager;
class Object;
class World;

class RaceQuest : public Component {
public:
    KH_COMPONENT(RaceQuest)
    static constexpr double kRecordSeconds = 203;
    static constexpr int kSlowFinishesAllowed = 2;  // the third ends the try
    static constexpr int kRetryPrice = 3000;
    static constexpr const char* kStartHint =
        "Нужно подъехать к старту (белый триггер), остановиться, по сигналу \"Старт\" начать заезд. ";
    static constexpr float kStartHintSeconds = 5;
    static constexpr const char* kCountdown[3] = {"Обратный отсчет: 3...", "Обратный отсчет: 2...",
                                                  "Обратный отсчет: 1..."};
    static constexpr const char* kGo = "СТАРТ!!!";
    static constexpr const char* kFinishPrefix = "Финиш! Время: ";
    static constexpr const char* kWon = " сек., рекорд побит";
    static constexpr float kWonSeconds = 6;
    static constexpr const char* kTryAgain = " сек., я не побил рекорд, нужно пробовать еще раз,";
    static constexpr const char* kOutOfTries = " сек., я не побил рекорд за 3 попытки";
    static constexpr float kSlowSeconds = 3;

    std::string questName;
    std::vector<Handle<Object>> triggerPoints;  // 0 the start, the last the finish
    Handle<DialogManager> dialogManager;        // Вадим's, whose price the race sets
    int currentTriggerIndex = 0;
    double startTime = 0;  // game time at the start signal
    bool raceStarted = false;
    QuestState questState = QuestState::Inactive;
    int attempt = 0;  // slow finishes in this run

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateState();
    // A car passed through point `index`.
    void TriggerReached(int index);
    // The finish after `seconds` of racing.
    void FinishRace(double seconds);
    void ActivateTriggerPoint(int index);
    bool CountingDown() const { return countingDown_; }

    // Authoring faults of the race in the world: one race, its points numbered 0 to n - 1
    // in order, each once, at least two.
    static std::vector<std::string> Faults(const World& world);

private:
    Routine RestartRace();
    Routine StartCountdown();
    void ShowPoint(int index, bool shown);
    void SetPrice(int price);
    RoutineHandle restart_, countdown_;
    bool countingDown_ = false;
};

}  // namespace kh
