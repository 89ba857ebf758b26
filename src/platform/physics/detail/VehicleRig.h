#pragma once
// The wheels of one car body on Bullet's raycast vehicle. Built with the body (and
// rebuilt whenever the body is); only dynamic bodies have one. Our units meet Bullet's
// here and nowhere else: torque becomes force at the tyre (torque / radius), degrees
// become radians, spring and damper rates become rates per kilogram of car.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace kh::detail {

class BulletScene;
struct BodyEntry;

class VehicleRig {
public:
    VehicleRig(BulletScene& scene, BodyEntry& body);
    ~VehicleRig();
    VehicleRig(const VehicleRig&) = delete;
    VehicleRig& operator=(const VehicleRig&) = delete;

    // Copies the wheels' settings, torques and steering into the simulation.
    void ApplyInputs(float stepSeconds);
    // Hands the simulated suspension, spin and ground contact back to the wheels.
    void ReadBack();

private:
    // Wheel rays see what the car's layer collides with, never the car itself.
    struct Raycaster : btVehicleRaycaster {
        BulletScene* scene = nullptr;
        BodyEntry* body = nullptr;
        void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    };

    BulletScene& scene_;
    BodyEntry& body_;
    Raycaster raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace kh::detail
