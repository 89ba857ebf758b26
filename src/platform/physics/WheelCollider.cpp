/*
 * Registers the wheel with the physics scene while it is enabled and turns the last simulated
 * state into a world pose.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Object.h"
#include "platform/physics/detail/BulletScene.h"

namespace kh {

void WheelCollider::OnEnable() {
    if (auto* scene = detail::BulletScene::Of(*this)) scene->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (auto* scene = detail::BulletScene::Of(*this)) scene->RemoveWheel(*this);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Object& o = GetObject();
    Quat turn = o.Rotation();
    // Before the first simulated step the length is -1, so the wheel hangs at the full
    // suspensionDistance.
    float length = suspensionLength_ < 0 ? suspensionDistance : suspensionLength_;
    position = o.Position() + turn * (center + Vec3{0, -length, 0});
    // Rightmost turns first: spin about the axle, then steering, then the object's rotation.
    rotation = turn * Quat::AngleAxis(steerAngle_, Vec3::Up()) * Quat::AngleAxis(spinDegrees_, Vec3::Right());
}

void WheelCollider::SetSimulated(float suspensionLength, float spinDegrees, bool grounded) {
    suspensionLength_ = suspensionLength;
    spinDegrees_ = spinDegrees;
    grounded_ = grounded;
}

}  // namespace kh
