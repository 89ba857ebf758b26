/*
 * Turns a carried object back into a physical one and then clears the button. The button is
 * cleared even when there is nothing to drop or no player is found.
 */
#include "jobs/DropTrash.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace kh {

void DropTrash::Drop(Object* obj, Button* button) {
    World* world = World::Current();
    Object* player = world ? world->FindWithTag("Player") : nullptr;
    if (obj && !obj->IsDestroyRequested() && player) {
        // Detaching comes first, so that the local scale of 1 is not multiplied by the hand's.
        obj->Detach();
        obj->SetLocalScale({1, 1, 1});
        if (auto* body = obj->GetComponent<Rigidbody>()) {
            // A kinematic body would hang in the air, and a trigger collider would fall through
            // the ground.
            body->SetKinematic(false);
            if (auto* collider = obj->GetComponent<Collider>()) collider->SetTrigger(false);
        }
        // Clear of the ground under that spot, so that the bag falls onto it rather than through it.
        obj->SetPosition(Physics::DropPoint(*obj, player->Position() + player->Forward() * kDropDistance));
    }
    ResetButton(button);
}

void DropTrash::ResetButton(Button* button) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->GetObject().SetActive(false);
}

}  // namespace kh
