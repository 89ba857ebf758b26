/*
 * Reads and writes the kinematic and trigger switches of an item's object. A missing Rigidbody or
 * Collider reads as false and is passed over on writing, so an object may lack either.
 */
#include "inventory/Item.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kh {

Item::PhysicsFlags Item::Flags() const {
    const auto* body = GetObject().GetComponent<Rigidbody>();
    const auto* collider = GetObject().GetComponent<Collider>();
    return {body && body->IsKinematic(), collider && collider->IsTrigger()};
}

void Item::SetFlags(PhysicsFlags flags) {
    if (auto* body = GetObject().GetComponent<Rigidbody>()) body->SetKinematic(flags.kinematic);
    if (auto* collider = GetObject().GetComponent<Collider>()) collider->SetTrigger(flags.trigger);
}

}  // namespace kh
