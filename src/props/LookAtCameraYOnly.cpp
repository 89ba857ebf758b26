/*
 * Start takes the main camera, and LateUpdate turns the object towards it by a limited step each
 * frame.
 */
#include "props/LookAtCameraYOnly.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace kh {

void LookAtCameraYOnly::Start() {
    mainCamera = Camera::Main();
}

void LookAtCameraYOnly::LateUpdate() {
    Camera* camera = mainCamera.Get();
    if (!camera) return;
    Object& self = GetObject();
    Vec3 toCamera = camera->GetObject().Position() - self.Position();
    // Dropping the height difference keeps the object upright when the camera is higher or lower.
    toCamera.y = 0;
    if (toCamera.SqrLength() < 1e-8f) return;  // straight above or below: no way to face
    const Quat wanted = Quat::LookRotation(toCamera);
    // The step scales with frame time: a frame of 1/60 s allows 6 degrees.
    self.SetRotation(Quat::RotateTowards(self.Rotation(), wanted, kDegreesPerSecond * Time::DeltaTime()));
}

}  // namespace kh
