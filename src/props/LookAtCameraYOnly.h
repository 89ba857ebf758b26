#pragma once
// Turns its object about the vertical to face the main camera (a name plate over a
// villager), at most a full turn a second, so a camera that jumps is followed smoothly
// and one that stands still is faced exactly.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Camera;

class LookAtCameraYOnly : public Component {
public:
    KH_COMPONENT(LookAtCameraYOnly)

    Handle<Camera> mainCamera;  // the main camera, taken at start
    static constexpr float kDegreesPerSecond = 360;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace kh
