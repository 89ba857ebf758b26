#pragma once
// The look ray the action button's offers are made from, cast again by an action so that
// pressing the button while looking away or from too far changes nothing.
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace kh {

// False while no main camera is active (the player sits in a car).
inline bool LookRay(float reach, RaycastHit& hit) {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    const Object& eye = camera->GetObject();
    return Physics::Raycast(eye.Position(), eye.Forward(), hit, reach);
}

}  // namespace kh
