#include "platform/physics/detail/VehicleRig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/SceneQueries.h"

namespace kh::detail {
namespace {

// Side forces act this far up from the contact towards the centre of mass; below 1 the
// car leans less in turns and does not roll over at village speeds.
constexpr float kRollInfluence = 0.1f;
// Tyres and bearings slow a coasting car a little, as a fraction of the wheel's load.
constexpr float kRollingResistance = 0.015f;
constexpr float kGravity = 9.81f;

}  // namespace

void* VehicleRig::Raycaster::castRay(const btVector3& from, const btVector3& to,
                                     btVehicleRaycasterResult& result) {
    SceneQueries::RayFilter filter;
    filter.layerMask = scene->Layers().Mask(body->object->Layer());
    filter.skipTree = body->object;
    btVector3 d = to - from;
    float length = float(d.length());
    RaycastHit hit;
    if (length <= 0 || !SceneQueries::Raycast(*scene, FromBt(from), FromBt(d / length), length, filter, hit))
        return nullptr;
    result.m_hitPointInWorld = ToBt(hit.point);
    result.m_hitNormalInWorld = ToBt(hit.normal);
    result.m_distFraction = hit.distance / length;
    return hit.collider;
}

VehicleRig::VehicleRig(BulletScene& scene, BodyEntry& body) : scene_(scene), body_(body) {
    raycaster_.scene = &scene;
    raycaster_.body = &body;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, body.body.get(), &raycaster_);
    vehicle_->setCoordinateSystem(0, 1, 2);
    const btTransform& frame = body.body->getWorldTransform();
    btMatrix3x3 toChassis = frame.getBasis().transpose();
    for (WheelEntry* w : body.wheels) {
        const WheelCollider& wheel = *w->wheel;
        btTransform top = PoseOf(*w->object) * Translation(wheel.center);
        btVector3 down = toChassis * (top.getBasis() * btVector3(0, -1, 0));
        // Bullet drives a wheel along up × axle, so the axle points left for forward to be +z.
        btVector3 axle = toChassis * (top.getBasis() * btVector3(-1, 0, 0));
        vehicle_->addWheel(frame.inverse() * top.getOrigin(), down, axle, wheel.suspensionDistance,
                           wheel.radius, tuning_, false);
    }
    vehicle_->resetSuspension();
    scene.Dynamics().addAction(vehicle_.get());
}

VehicleRig::~VehicleRig() {
    scene_.Dynamics().removeAction(vehicle_.get());
}

void VehicleRig::ApplyInputs(float stepSeconds) {
    if (body_.dirty || vehicle_->getNumWheels() != int(body_.wheels.size())) return;
    float load = body_.mass * kGravity / float(std::max<size_t>(body_.wheels.size(), 1));
    bool driving = false;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const WheelCollider& w = *body_.wheels[size_t(i)]->wheel;
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        float radius = std::max(w.radius, 0.01f);
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 = w.suspensionDistance;
        info.m_maxSuspensionTravelCm = w.suspensionDistance * 100;
        info.m_suspensionStiffness = w.spring / body_.mass;
        info.m_wheelsDampingCompression = w.damper / body_.mass;
        info.m_wheelsDampingRelaxation = w.damper / body_.mass;
        info.m_maxSuspensionForce = 1e9f;
        info.m_frictionSlip = w.friction;
        info.m_rollInfluence = kRollInfluence;

        float steer = w.SteerAngle() * kDeg2Rad;
        if (steer != float(info.m_steering)) driving = true;
        vehicle_->setSteeringValue(steer, i);
        // Bullet applies no brake to a wheel under power: a braked wheel gets no motor.
        float force = w.brakeTorque > 0 ? 0.0f : w.motorTorque / radius;
        vehicle_->applyEngineForce(force, i);
        float brakeForce = std::max(w.brakeTorque / radius, kRollingResistance * load);
        vehicle_->setBrake(brakeForce * stepSeconds, i);
        if (force != 0) driving = true;
    }
    if (driving) body_.body->activate(true);
}

void VehicleRig::ReadBack() {
    if (body_.dirty || vehicle_->getNumWheels() != int(body_.wheels.size())) return;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        info.m_rotation =
            std::fmod(info.m_rotation, btScalar(2 * kPi));  // keeps its precision on long drives
        float spin = float(info.m_rotation) * kRad2Deg;
        body_.wheels[size_t(i)]->wheel->SetSimulated(float(info.m_raycastInfo.m_suspensionLength), spin,
                                                     info.m_raycastInfo.m_isInContact);
    }
}

}  // namespace kh::detail
