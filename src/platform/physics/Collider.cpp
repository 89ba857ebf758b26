/*
 * Keeps a collider's place in the physics scene in step with its enabled state, and finds the body
 * it belongs to.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletScene.h"

namespace kh {

void Collider::OnEnable() {
    if (auto* scene = detail::BulletScene::Of(*this)) scene->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* scene = detail::BulletScene::Of(*this)) scene->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (auto* scene = detail::BulletScene::Of(*this)) scene->RejoinCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The character mover is driven by its own Move, so a Rigidbody above it doesn't count.
    if (dynamic_cast<const CharacterController*>(this)) return nullptr;
    // Once joined, the entry decides, even when it has no body; before that, the search climbs
    // from this object upward.
    if (const detail::ColliderEntry* e = registration_.entry; e && e->joined)
        return e->body ? e->body->rb : nullptr;
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace kh
