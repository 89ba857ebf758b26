#pragma once
// The vehicles' process-wide state that goes back to its default at every scene load.
namespace kh {
void RegisterVehicleSceneResets();
}
