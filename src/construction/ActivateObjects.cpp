/*
 * Mirrors a construction's finished state onto an object's visibility: Start applies it once in
 * any case, then Update polls CheckIsBuilt and touches the object only when the answer differs
 * from objectCurrentlyActive.
 */
#include "construction/ActivateObjects.h"

#include "construction/BuildingManager.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/util/Format.h"

namespace kh {

void ActivateObjects::Start() {
    if (!buildingManager || !_object) return;
    objectCurrentlyActive = buildingManager->CheckIsBuilt();
    _object->SetActive(objectCurrentlyActive);
}

void ActivateObjects::Update() {
    if (!buildingManager || !_object) return;
    const bool built = buildingManager->CheckIsBuilt();
    if (built == objectCurrentlyActive) return;
    objectCurrentlyActive = built;
    _object->SetActive(built);
    Log::Info(Format("Объект {0}", built));
}

}  // namespace kh
