/*
 * Forwards one call to the two construction classes that register their own scene-load resets.
 */
#include "construction/ConstructionSceneResets.h"

#include "construction/BuildingManager3.h"
#include "construction/StatusBuilding.h"

namespace kh {

void RegisterConstructionSceneResets() {
    BuildingManager3::RegisterSceneResets();
    StatusBuilding::RegisterSceneResets();
}

}  // namespace kh
