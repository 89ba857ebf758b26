/*
 * Moves a car back to its default place for a fee, with the seat and handle checks made before any
 * money is taken.
 */
#include "vehicles/SpawnCar.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "vehicles/GetInCar.h"
#include "vehicles/SavePositionCar.h"

namespace kh {

void SpawnCar::OnClickSpawn() {
    if (seat && seat->ChildCount() > 0) {
        MessageManager::DisplayStaticMessage(kSeatedMessage, 5);
        return;
    }
    if (!car || !savePositionCar) {
        Log::Error("SpawnCar on " + GetObject().Name() + ": car or position keeper missing");
        return;
    }
    if (!MoneyManager::RemoveMoney(kPrice)) return;
    savePositionCar->Reposition(carPositionDefault, carRotationDefault);
    // Saved after the move, since the pose is read from the car.
    savePositionCar->SaveCarPosition(*car);
}

}  // namespace kh
