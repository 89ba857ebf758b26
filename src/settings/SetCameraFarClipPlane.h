#pragma once
// Applies the stored view distance to the player's and the cars' cameras at scene start
// (never to the map camera, which looks down from a fixed height).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Camera;

class SetCameraFarClipPlane : public Component {
public:
    KH_COMPONENT(SetCameraFarClipPlane)

    std::vector<Handle<Camera>> cameras;

    void Start() override;
};

}  // namespace kh
