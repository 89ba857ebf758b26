#pragma once
// The physics world's records of colliders, bodies and wheels. A record lives exactly
// as long as its component takes part (from OnEnable to OnDisable), so the raw pointers
// to components and objects inside it never outlive them. Bullet objects point back at
// records through their user pointers.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/detail/ShapeBuild.h"
#include "platform/physics/detail/VehicleRig.h"

namespace kh {
class Collider;
class Object;
class Rigidbody;
class WheelCollider;
}  // namespace kh

namespace kh::detail {

class BulletScene;
struct BodyEntry;

// What a Bullet collision object's user pointer leads to.
struct Proxy {
    enum class Kind : uint8_t { Collider, Body };
    explicit Proxy(Kind k) : kind(k) {}
    Kind kind;
};

struct ColliderEntry : Proxy {
    ColliderEntry() : Proxy(Kind::Collider) {}
    Collider* collider = nullptr;
    Object* object = nullptr;
    bool mover = false;    // the character capsule
    bool joined = false;   // in Bullet (else waiting for the next sync)
    bool trigger = false;  // as joined
    BodyEntry* body = nullptr;
    bool inCompound = false;  // a child shape of its body; else it has its own object
    ShapeBuild build;
    Vec3 scale{1, 1, 1};
    std::unique_ptr<btCollisionObject> own;
    btTransform childLocal = btTransform::getIdentity();  // in the body's frame
    uint64_t version = 0;                                 // the object's transform version last pushed
    bool moved = false;  // a static collider moved since the last trigger pass
    // Leaving only to join again (its body or scale changed): its trigger pairs stay.
    bool rejoining = false;
    size_t slot = 0;  // index among the joined colliders

    // Static: no body and not the mover. Static colliders only meet in trigger pairs
    // when one of them moves.
    bool IsStatic() const { return !body && !mover; }
    btTransform WorldTransform() const;
};

struct WheelEntry {
    WheelCollider* wheel = nullptr;
    Object* object = nullptr;
    BodyEntry* body = nullptr;
    bool joined = false;
};

struct BodyEntry : Proxy {
    BodyEntry() : Proxy(Kind::Body) {}
    ~BodyEntry();
    Rigidbody* rb = nullptr;
    Object* object = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> colliders;  // every joined collider attached to this body
    std::vector<WheelEntry*> wheels;
    std::unique_ptr<VehicleRig> vehicle;
    bool inWorld = false;
    bool dirty = true;  // shape, mass or mode must be rebuilt at the next sync
    uint64_t version = 0;
    // As applied to Bullet.
    bool kinematic = false;
    float mass = 1;
    bool gravity = true;
    Vec3 centerOfMass{};
    bool detects = true;  // detectCollisions as the query generation last saw it
    // Fast moves are swept as a sphere of this radius (0: never) from sweepFrom, where the
    // centre of mass was before the step.
    float sweepRadius = 0;
    btVector3 sweepFrom{0, 0, 0};

    bool Dynamic() const { return inWorld && !kinematic; }
    // The body's Bullet frame for its object's pose: origin at the centre of mass.
    btTransform FrameFor(const btTransform& objectPose) const;
};

}  // namespace kh::detail
