#pragma once
// The physics engine system. Add it to a world before the scene is built
// (world.AddSystem<PhysicsWorld>()); without it colliders and bodies do nothing.
// Every fixed step it brings poses set from code into the simulation, simulates, writes
// the poses of moving bodies back to their objects and reports trigger enter and exit.
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace kh {

class Collider;

namespace detail {
class BulletScene;
struct TriggerEvent;
}  // namespace detail

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(World& world, float stepSeconds) override;

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // The physics world of `world`, or none.
    static PhysicsWorld* Of(const World& world) { return world.GetSystem<PhysicsWorld>(); }
    detail::BulletScene& Scene() { return *scene_; }

private:
    void DispatchTriggerEvents();

    std::unique_ptr<detail::BulletScene> scene_;
    std::vector<detail::TriggerEvent> events_;
    std::vector<Handle<Component>> receivers_;
};

}  // namespace kh
