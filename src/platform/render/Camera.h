#pragma once
// A view into the scene. Every active, enabled camera draws each frame, in rising
// `depth`; a camera with a target texture draws into it (the map camera) before the
// screen cameras. Camera::Main() is the enabled camera on an active object tagged
// "MainCamera". Screen points are pixels with the origin bottom-left, y up.
#include <cstdint>
#include <memory>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace kh {

class RenderTexture;
class World;

enum class CameraClear {
    Skybox,      // the sky material of RenderSettings (solid colour without one)
    SolidColor,  // backgroundColor
    DepthOnly,   // keeps what earlier cameras drew (overlay cameras)
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// Part of the target a camera draws into, in 0..1 of its width and height.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
public:
    KH_COMPONENT(Camera)

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;  // one bit per object layer
    ViewportRect viewport;
    std::shared_ptr<RenderTexture> targetTexture;

    static Camera* Main();
    // The screen camera drawn last in `world` (whose picture is on top): enabled, on an
    // active object, no target texture, the highest depth; of equal depths the one
    // enabled later. None when no camera draws to the screen.
    static Camera* TopScreenCamera(const World& world);

    // The pixel rectangle this camera draws into: its viewport of the target texture,
    // or of the screen (Input::ScreenWidth/Height, which the renderer keeps equal to the
    // window).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    Mat4 ProjectionMatrix(float aspect) const;

    // `screen.z` is the distance in front of the camera in world units.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Result z: distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Screen pixel to the camera's view-space point at depth z (x right, y up, z ahead).
    Vec3 ScreenToView(Vec3 screen) const;
    float PixelX() const;
    float PixelY() const;
};

}  // namespace kh
