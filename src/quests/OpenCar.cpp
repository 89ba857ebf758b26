/*
 * Turns two stored values, the quest's state and the wheel flag, into a locked or open door and a
 * shown or hidden wheel. Start settles both at load, while UpdateState follows task events and can
 * unlock but not lock. Both drop the component once the keys are handed over and the wheel is on.
 */
#include "quests/OpenCar.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "quests/DialogManager.h"
#include "quests/ObjectSet.h"
#include "quests/QuestState.h"
#include "quests/QuestValues.h"
#include "vehicles/GetInCar.h"

namespace kh {

void OpenCar::OnEnable() { DialogManager::taskSelected.Add(this, &OpenCar::UpdateState); }

void OpenCar::OnDisable() { DialogManager::taskSelected.Remove(this, &OpenCar::UpdateState); }

void OpenCar::Start() {
    if (!InCar) Log::Error("OpenCar on " + GetObject().Name() + ": InCar is not set; the car stays as it is");
    // Values above 3 read as 0 here, so a stored 4 leaves the car locked.
    int quest = QuestValues::Read(ObjectSet::kQuestKey, int(QuestState::Reward));
    bool wheelOn = QuestValues::Read(ObjectSet::kWheelSetKey, 1) == 1;
    bool handedOver = quest == int(QuestState::Reward);
    if (InCar) InCar->SetLockDoor(!handedOver);
    if (Wheel) Wheel->SetActive(wheelOn);
    if (wheelOn && quest < int(QuestState::Complete))
        Log::Warning(std::string("OpenCar: \"") + ObjectSet::kWheelSetKey + "\" is 1 while \"" +
                     ObjectSet::kQuestKey + "\" is " + std::to_string(quest) +
                     "; the wheel stays on and the car locked");
    if (handedOver && wheelOn) GetWorld().Destroy(this);
}

void OpenCar::UpdateState() {
    // An event may still arrive after the destroy request, before the handler is removed.
    if (IsDestroyRequested()) return;
    if (QuestValues::Read(ObjectSet::kQuestKey, int(QuestState::Reward)) != int(QuestState::Reward)) return;
    if (InCar) InCar->SetLockDoor(false);
    Log::Info(kUnlockedDiagnostic);
    if (QuestValues::Read(ObjectSet::kWheelSetKey, 1) == 1) GetWorld().Destroy(this);
}

}  // namespace kh
