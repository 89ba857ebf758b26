#pragma once
// A simulated body. Its colliders are the ones on its object and on child objects
// without a Rigidbody of their own. Dynamic bodies are moved by the simulation, which
// writes their pose back to the object after every step; kinematic bodies follow their
// object (and so their parents). A pose set from code teleports either kind.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/detail/Registration.h"

namespace kh {

class Rigidbody : public Component {
public:
    KH_COMPONENT(Rigidbody)
    float mass = 1;  // kg
    bool useGravity = true;
    // Off: the body's colliders collide with nothing, report no triggers and are not
    // seen by queries.
    bool detectCollisions = true;

    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    // World velocity in m/s (zero for kinematic bodies).
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Linear and angular velocity zero: a body teleported from code arrives at rest.
    void Stop();
    // In the object's frame; the default is the object's origin.
    Vec3 CenterOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vec3 local);
    // A force in newtons acting over the next physics step.
    void AddForce(Vec3 force);

    void OnEnable() final;
    void OnDisable() final;

    // Engine internals.
    detail::Registration<detail::BodyEntry>& Registration() { return registration_; }
    Vec3 TakePendingForce();
    bool TakePendingVelocity(Vec3& velocity);
    bool TakePendingStop();

private:
    bool isKinematic_ = false;
    Vec3 centerOfMass_{};
    Vec3 pendingForce_{};
    Vec3 pendingVelocity_{};
    bool hasPendingVelocity_ = false;
    bool pendingStop_ = false;
    detail::Registration<detail::BodyEntry> registration_;
};

}  // namespace kh
