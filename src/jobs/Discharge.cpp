/*
 * Entering the zone starts Countdown, leaving it stops the routine, and a finished countdown calls
 * Unload. isUnloading and unloadRoutine describe the same running countdown and must be cleared
 * together, or the next entry would be refused or a dead routine stopped.
 */
#include "jobs/Discharge.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Terrain.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"

namespace kh {

void Discharge::SaveCount() {
    PreferenceStore::SetInt(kUnloadedKey, numberItems);
    PreferenceStore::Save();
}

void Discharge::RegisterSceneResets() {
    // A static outlives the scene, so without this the count would carry over into the next load.
    SceneStatics::OnSceneLoad(&numberItems, [] { numberItems = 0; });
}

void Discharge::OnDisable() {
    isUnloading = false;
    unloadRoutine = {};
}

void Discharge::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag(tagCar) || !platform) return;
    if (platform->ChildCount() == 0 || isUnloading) return;
    unloadRoutine = StartRoutine(Countdown());
}

void Discharge::OnTriggerExit(Collider& other) {
    if (!other.GetObject().CompareTag(tagCar) || !isUnloading) return;
    if (unloadRoutine) {
        StopRoutine(unloadRoutine);
        unloadRoutine = {};
        MessageManager::DisplayStaticMessage(kLeftMessage, 4);
    }
    isUnloading = false;
}

Routine Discharge::Countdown() {
    isUnloading = true;
    // The cast drops the fraction: 5.9 counts 5, 4, 3, 2, 1.
    for (int i = int(unloadDelay); i >= 1; --i) {
        MessageManager::DisplayStaticMessage(Format("Выгрузка: {0}...", i), 1);
        co_await WaitSeconds{1};
    }
    // The load is checked again because it may have gone during the wait. The result is taken
    // before the flag is cleared, and the state is reset before Unload hides this zone.
    const bool unload = isUnloading && platform && platform->ChildCount() > 0;
    isUnloading = false;
    unloadRoutine = {};
    if (unload)
        Unload();
    else
        MessageManager::DisplayStaticMessage(kNoLoadMessage, 4);
}

void Discharge::Unload() {
    Object* load = platform->GetChild(0);
    load->SetParent(unloadParent.Get(), true);
    const Vec3 p = platform->Position(), f = platform->Forward();
    // With the platform at x 10, z 20 facing +z, an offset of 5 gives x 10, z 15. Without a
    // terrain the platform's own height is used.
    const float x = p.x - f.x * unloadOffset, z = p.z - f.z * unloadOffset;
    const Terrain* ground = Terrain::ActiveTerrain();
    load->SetPosition({x, ground ? ground->SampleHeight({x, 0, z}) : p.y, z});
    ++numberItems;
    SaveCount();
    MessageManager::DisplayStaticMessage(
        Format("Груз успешно выгружен! (Доставок выполнено {0})", numberItems), 4);
    if (loadTrigger) loadTrigger->SetActive(true);
    GetObject().SetActive(false);
}

}  // namespace kh
