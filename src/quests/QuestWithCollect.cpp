/*
 * Maps the stored quest value to what the player may do: UpdateState sets the collecting
 * permission and progress label at start and on task events, while Update polls the collection and
 * moves an active quest to complete. Both can remove the collectables.
 */
#include "quests/QuestWithCollect.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "quests/CollectObjects.h"
#include "quests/DialogManager.h"
#include "quests/QuestValues.h"

namespace kh {

void QuestWithCollect::Start() {
    DialogManager::taskSelected.Add(this, &QuestWithCollect::UpdateState);
    // Applies the saved value at load, without waiting for an event.
    UpdateState();
}

void QuestWithCollect::OnDestroy() { DialogManager::taskSelected.Remove(this, &QuestWithCollect::UpdateState); }

void QuestWithCollect::UpdateState() {
    int value = QuestValues::Read(questName);
    questState = QuestState(value);
    switch (value) {
        case int(QuestState::Complete):
        case int(QuestState::Reward):
            if (progressText) progressText->SetActive(false);
            RemoveObjects();
            break;
        case int(QuestState::Active):
            if (collectObjects) collectObjects->SetCanCollect(true);
            if (progressText) progressText->SetActive(true);
            break;
        case int(QuestState::Inactive):
            if (collectObjects) collectObjects->SetCanCollect(false);
            if (progressText) progressText->SetActive(false);
            break;
        default:
            break;
    }
}

void QuestWithCollect::Update() {
    if (!collectObjects || !collectObjects->IsColected()) return;
    // Lets completion happen once and keeps a rewarded quest from dropping back to complete.
    if (QuestValues::Read(questName) != int(QuestState::Active)) return;
    QuestValues::Write(questName, int(QuestState::Complete));
    // Write only stores the value, so the removal is done here; questState and the label follow at
    // the next UpdateState.
    RemoveObjects();
}

void QuestWithCollect::RemoveObjects() {
    if (objects && !objects->IsDestroyRequested()) GetWorld().Destroy(objects.Get());
}

}  // namespace kh
