/*
 * Advances the Bullet scene by one fixed step, then delivers the trigger events it collected to
 * the components on each trigger's object. Delivery waits until the step has returned, so these
 * hooks never run in the middle of the simulation. Layer rules and gravity live in the scene and
 * are only forwarded from here.
 */
#include "platform/physics/PhysicsWorld.h"

#include <typeinfo>

#include "platform/core/EngineLists.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/Convert.h"

namespace kh {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<detail::BulletScene>()) {
    EngineLists::Register(&typeid(PhysicsWorld), "physics members", [](const World& world) -> size_t {
        PhysicsWorld* physics = Of(world);
        return physics ? physics->Scene().MemberCount() : 0;
    });
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(World&, float stepSeconds) {
    scene_->Step(stepSeconds);
    DispatchTriggerEvents();
}

// Hooks may deactivate or destroy either side, or other pairs' members: every call checks
// that both colliders still take part, and runs over a snapshot of the object's components.
void PhysicsWorld::DispatchTriggerEvents() {
    // Leaves the scene with the empty list from the last dispatch, so an event added there during
    // a hook can't disturb this loop. Both buffers keep their capacity.
    events_.swap(scene_->Events());
    for (const detail::TriggerEvent& e : events_) {
        Collider* trigger = e.trigger.Get();
        Collider* other = e.other.Get();
        if (!trigger || !other || !trigger->IsInWorld() || !other->IsInWorld()) continue;
        Object& object = trigger->GetObject();
        receivers_.clear();
        // Handles, not pointers: a hook may destroy a component further down the list, and its
        // handle then yields null.
        for (int i = 0; i < object.ComponentCount(); ++i) receivers_.emplace_back(object.GetComponentAt(i));
        for (const Handle<Component>& h : receivers_) {
            if (!trigger->IsInWorld() || !other->IsInWorld()) break;
            if (Component* c = h.Get()) {
                if (e.enter)
                    c->OnTriggerEnter(*other);
                else
                    c->OnTriggerExit(*other);
            }
        }
    }
    events_.clear();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    scene_->Layers().Ignore(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // The layer table answers whether two layers collide, so the result is inverted.
    return !scene_->Layers().Collides(layerA, layerB);
}

Vec3 PhysicsWorld::Gravity() const {
    return detail::FromBt(scene_->Dynamics().getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    scene_->SetGravity(detail::ToBt(gravity));
}

}  // namespace kh
