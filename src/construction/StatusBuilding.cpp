/*
 * Applies the finished state of the house, by one of two ways into UpdateState: the `done` event
 * of the building modules while this component is enabled, or Start when the saved status is
 * already 1. UpdateState also writes the status, so the next start takes the second way.
 */
#include "construction/StatusBuilding.h"

#include "construction/BuildingManager3.h"
#include "construction/SavedCounter.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {

void StatusBuilding::RegisterSceneResets() {
    SceneStatics::OnSceneLoad(&index, [] { index = 0; });
}

void StatusBuilding::OnEnable() { BuildingManager3::done.Add(this, &StatusBuilding::UpdateState); }
void StatusBuilding::OnDisable() { BuildingManager3::done.Remove(this, &StatusBuilding::UpdateState); }

void StatusBuilding::Start() {
    std::optional<int> saved = SavedCounter::Read(kHomeStatusKey, 1);
    if (!saved) return;
    index = *saved;
    if (index == 1) UpdateState();
}

// Leaves `index` alone, so a house finished during this scene does not change the value read at
// its start.
void StatusBuilding::UpdateState() {
    for (const Handle<Object>& o : activateObjects)
        if (o) o->SetActive(true);
    for (const Handle<Object>& o : deactivateObjects)
        if (o) GetWorld().Destroy(o.Get());
    PreferenceStore::SetInt(kHomeStatusKey, 1);
    PreferenceStore::Save();
    Log::Info(kSaved);
}

}  // namespace kh
