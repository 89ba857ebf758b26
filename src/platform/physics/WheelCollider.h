#pragma once
// A car wheel on a suspension, driven by the nearest Rigidbody above it. The object's
// position (plus `center`) is the wheel centre with the suspension fully compressed; the
// wheel hangs up to suspensionDistance below it along the object's down axis. Torques
// are in N·m, the steer angle in degrees (positive turns right).
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/detail/Registration.h"

namespace kh {

class WheelCollider : public Component {
public:
    KH_COMPONENT(WheelCollider)
    Vec3 center{};
    float radius = 0.35f;
    float suspensionDistance = 0.3f;
    float spring = 35000;   // N/m
    float damper = 4500;    // N·s/m
    float friction = 1.2f;  // the largest tyre force as a multiple of the wheel's load
    float motorTorque = 0;
    float brakeTorque = 0;  // a braked wheel gets no motor torque

    float SteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }
    // The wheel as simulated: centre on the suspension, turned by steering and spin.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    bool IsGrounded() const { return grounded_; }

    void OnEnable() final;
    void OnDisable() final;

    // Engine internals: the state of the last step.
    detail::Registration<detail::WheelEntry>& Registration() { return registration_; }
    void SetSimulated(float suspensionLength, float spinDegrees, bool grounded);

private:
    float steerAngle_ = 0;
    float suspensionLength_ = -1;  // none simulated yet: fully extended
    float spinDegrees_ = 0;
    bool grounded_ = false;
    detail::Registration<detail::WheelEntry> registration_;
};

}  // namespace kh
