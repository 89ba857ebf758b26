#include "quests/QuestActivate.h"

#include "platform/core/Object.h"
#include "quests/DialogManager.h"
#include "quests/QuestValues.h"

namespace kh {

void QuestActivate::Start() {
    DialogManager::taskSelected.Add(this, &QuestActivate::UpdateState);
    StartRoutine(FirstUpdate());
}

// One frame later, so that quest components that write in their own start are read.
Routine QuestActivate::FirstUpdate() {
    co_await NextFrame{};
    UpdateState();
}

void QuestActivate::OnDestroy() { DialogManager::taskSelected.Remove(this, &QuestActivate::UpdateState); }

void QuestActivate::UpdateState() {
    if (IsDestroyRequested()) return;
    GetObject().SetActive(QuestValues::Read(lastQuestName) == lastQuestIdState);
}

}  // namespace kh
