/*
 * Passes the return of the held item to the first InventoryInteractionHandler found in the world,
 * and does nothing when there is none.
 */
#include "inventory/ReturnItemTrigger.h"

#include "inventory/InventoryInteractionHandler.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace kh {

void ReturnItemTrigger::OnTriggerEnter(Collider& other) {
    if (other.GetObject().CompareTag("Player")) Return();
}

void ReturnItemTrigger::Return() {
    if (auto* handler = GetWorld().FindFirst<InventoryInteractionHandler>()) handler->RemoveItemFromHand();
}

}  // namespace kh
