/*
 * Start looks the main camera up once; LateUpdate copies its rotation while the handle still
 * resolves.
 */
#include "props/Billboard.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace kh {

void Billboard::Start() {
    mainCamera = Camera::Main();
}

void Billboard::LateUpdate() {
    if (const Camera* camera = mainCamera.Get()) GetObject().SetRotation(camera->GetObject().Rotation());
}

}  // namespace kh
