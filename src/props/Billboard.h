#pragma once
// Keeps its object turned as the main camera is (a quest marker, a mailbox's envelope):
// its forward and up are the camera's, so its front is always the side in view.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Camera;

class Billboard : public Component {
public:
    KH_COMPONENT(Billboard)

    Handle<Camera> mainCamera;  // the main camera, taken at start

    void Start() override;
    void LateUpdate() override;
};

}  // namespace kh
