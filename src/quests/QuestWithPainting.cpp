/*
 * Start gathers the walls, restores the painted look if the quest is already complete or rewarded,
 * and then follows task events. UpdateState decides whether the brush may be taken, and Update
 * polls the painting to move the quest from active to complete.
 */
#include "quests/QuestWithPainting.h"

#include <string>

#include "jobs/TakeTool.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "quests/DialogManager.h"
#include "quests/Paint.h"
#include "quests/QuestValues.h"

namespace kh {

void QuestWithPainting::Start() {
    walls.clear();
    for (Object* w : GetWorld().FindAllWithTag(tagColor)) walls.emplace_back(w);
    if (!material) Log::Warning("QuestWithPainting on " + GetObject().Path() + ": no painted material");
    // Needs the walls gathered above; with an empty list nothing would be repainted.
    SetMaterial();
    DialogManager::taskSelected.Add(this, &QuestWithPainting::UpdateState);
    UpdateState();
}

void QuestWithPainting::OnDestroy() {
    DialogManager::taskSelected.Remove(this, &QuestWithPainting::UpdateState);
}

void QuestWithPainting::SetMaterial() {
    const int value = QuestValues::Read(questName);
    if (value != int(QuestState::Complete) && value != int(QuestState::Reward)) return;
    for (const Handle<Object>& w : walls) {
        // A wall may be gone or have no active renderer; it is skipped and the others still get
        // the material.
        MeshRenderer* surface = w ? w->GetComponent<MeshRenderer>() : nullptr;
        if (surface && surface->IsActiveAndEnabled() && material) surface->SetSharedMaterial(material);
    }
    if (objects && !objects->IsDestroyRequested()) GetWorld().Destroy(objects.Get());
}

void QuestWithPainting::UpdateState() {
    const int value = QuestValues::Read(questName);
    if (value < int(QuestState::Inactive) || value > int(QuestState::Reward)) {
        // A hand-edited save: leave the world as it is, and say so once.
        if (!warnedRange_)
            Log::Warning("Квест \"" + questName + "\" имеет значение " + std::to_string(value) +
                         " вне 0..3; покраска его не меняет.");
        warnedRange_ = true;
        // Returns before questState and the brush permission are touched, so both keep their last
        // valid setting.
        return;
    }
    questState = QuestState(value);
    if (tool) tool->SetCanTake(questState == QuestState::Active);
}

void QuestWithPainting::Update() {
    // Colored stays true after the last stroke; the check for an active quest keeps this from
    // writing again on later frames.
    if (paint && paint->Colored() && QuestValues::Read(questName) == int(QuestState::Active))
        QuestValues::Write(questName, int(QuestState::Complete));
}

}  // namespace kh
