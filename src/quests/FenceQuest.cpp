/*
 * Shows or hides the fence's sections from one stored quest value, read at start and again
 * whenever a dialogue answer raises taskSelected. Completion comes from the other side: Update
 * polls the construction and writes the value itself.
 */
#include "quests/FenceQuest.h"

#include "construction/BuildingManager.h"
#include "platform/core/Object.h"
#include "quests/DialogManager.h"
#include "quests/QuestValues.h"

namespace kh {

void FenceQuest::Start() {
    DialogManager::taskSelected.Add(this, &FenceQuest::UpdateState);
    UpdateState();
}

void FenceQuest::OnDestroy() { DialogManager::taskSelected.Remove(this, &FenceQuest::UpdateState); }

void FenceQuest::UpdateState() {
    if (!fenceMaterials) return;
    int value = QuestValues::Read(kQuestName);
    questState = QuestState(value);
    // At 2 and 3 the sections are the fence's business.
    if (value == int(QuestState::Active)) fenceMaterials->SetActive(true);
    if (value == int(QuestState::Inactive)) fenceMaterials->SetActive(false);
}

void FenceQuest::Update() {
    // CheckIsBuilt is asked only while the quest is active, and writing Complete makes the first
    // test fail, so the write does not repeat each frame.
    if (QuestValues::Read(kQuestName) == int(QuestState::Active) && buildingManager && buildingManager->CheckIsBuilt())
        QuestValues::Write(kQuestName, int(QuestState::Complete));
}

}  // namespace kh
