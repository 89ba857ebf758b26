/*
 * Passes a body's settings and requested motion to the physics scene. A velocity or stop goes
 * straight to Bullet when the body is dynamic and its entry isn't dirty; otherwise it is kept as
 * pending. Forces always wait and add up. The TakePending methods hand a request over and clear
 * it, so it is consumed once.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/Convert.h"

namespace kh {

void Rigidbody::OnEnable() {
    if (auto* scene = detail::BulletScene::Of(*this)) scene->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* scene = detail::BulletScene::Of(*this)) scene->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (auto* scene = detail::BulletScene::Of(*this)) scene->BodyChanged(*this);
}

Vec3 Rigidbody::Velocity() const {
    if (const detail::BodyEntry* b = registration_.entry; b && b->Dynamic())
        return detail::FromBt(b->body->getLinearVelocity());
    // Without a dynamic body, a velocity set earlier and not yet taken reads back as set;
    // otherwise the result is zero.
    return hasPendingVelocity_ ? pendingVelocity_ : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (detail::BodyEntry* b = registration_.entry; b && b->Dynamic() && !b->dirty) {
        b->body->setLinearVelocity(detail::ToBt(velocity));
        // Bullet doesn't move a sleeping body, so it is woken for the new velocity to take effect.
        b->body->activate(true);
        return;
    }
    pendingVelocity_ = velocity;
    hasPendingVelocity_ = true;
}

void Rigidbody::Stop() {
    if (detail::BodyEntry* b = registration_.entry; b && b->Dynamic() && !b->dirty) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    pendingVelocity_ = {};
    // Marks zero as a real request, replacing any velocity still pending.
    hasPendingVelocity_ = true;
    pendingStop_ = true;
}

bool Rigidbody::TakePendingStop() {
    bool stop = pendingStop_;
    pendingStop_ = false;
    return stop;
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    if (auto* scene = detail::BulletScene::Of(*this)) scene->BodyChanged(*this);
}

void Rigidbody::AddForce(Vec3 force) {
    pendingForce_ += force;
}

Vec3 Rigidbody::TakePendingForce() {
    Vec3 f = pendingForce_;
    pendingForce_ = {};
    return f;
}

bool Rigidbody::TakePendingVelocity(Vec3& velocity) {
    // The caller's value stays untouched when nothing is pending.
    if (!hasPendingVelocity_) return false;
    velocity = pendingVelocity_;
    hasPendingVelocity_ = false;
    return true;
}

}  // namespace kh
