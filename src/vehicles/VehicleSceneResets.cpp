/*
 * Passes the call on to CameraPosition, which registers its own resets.
 */
#include "vehicles/VehicleSceneResets.h"

#include "vehicles/CameraPosition.h"

namespace kh {

void RegisterVehicleSceneResets() { CameraPosition::RegisterSceneResets(); }

}  // namespace kh
