/*
 * Gives each listed camera that still exists its far plane, checked against its own near plane.
 */
#include "settings/SetCameraFarClipPlane.h"

#include "platform/render/Camera.h"
#include "settings/StoredSettings.h"

namespace kh {

void SetCameraFarClipPlane::Start() {
    for (const Handle<Camera>& h : cameras)
        if (Camera* camera = h.Get()) camera->farClipPlane = StoredSettings::FarClipPlane(camera->nearClipPlane);
}

}  // namespace kh
