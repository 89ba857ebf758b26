/*
 * Converts between screen pixels, view space and world space, and picks cameras from a shared
 * registry that they join in OnEnable and leave in OnDisable. The pixel rectangle comes from the
 * viewport and the target's size; the aspect and the point conversions build on it. The
 * conversions work out the half height of the view themselves, so they have to stay in step with
 * ProjectionMatrix.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/detail/RenderRegistry.h"

namespace kh {

namespace {
int FullWidth(const Camera& c) { return c.targetTexture ? c.targetTexture->Width() : Input::ScreenWidth(); }
int FullHeight(const Camera& c) { return c.targetTexture ? c.targetTexture->Height() : Input::ScreenHeight(); }
}  // namespace

Camera* Camera::Main() {
    World* world = World::Current();
    for (Camera* c : detail::Cameras().Items())
        if (&c->GetWorld() == world && c->GetObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::TopScreenCamera(const World& world) {
    Camera* top = nullptr;
    // With >= a later item wins a tie: depths 0, 1, 1 give the third.
    for (Camera* c : detail::Cameras().Items())
        if (&c->GetWorld() == &world && !c->targetTexture && (!top || c->depth >= top->depth)) top = c;
    return top;
}

void Camera::OnEnable() { detail::Cameras().Add(this); }
void Camera::OnDisable() { detail::Cameras().Remove(this); }

int Camera::PixelWidth() const {
    // At least one pixel, even for an empty viewport, so that Aspect never divides by zero.
    return std::max(1, int(std::lround(float(FullWidth(*this)) * Clamp01(viewport.width))));
}

int Camera::PixelHeight() const {
    return std::max(1, int(std::lround(float(FullHeight(*this)) * Clamp01(viewport.height))));
}

float Camera::PixelX() const { return float(FullWidth(*this)) * viewport.x; }
float Camera::PixelY() const { return float(FullHeight(*this)) * viewport.y; }

float Camera::Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }

Mat4 Camera::ViewMatrix() const {
    const Object& o = GetObject();
    return Mat4::View(o.Position(), o.Rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::ScreenToView(Vec3 screen) const {
    // Pixel 600 of an 800 wide view starting at 0 gives 600 / 800 * 2 - 1 = 0.5, halfway from the
    // centre to the right edge.
    float nx = ((screen.x - PixelX()) / float(PixelWidth())) * 2 - 1;
    float ny = ((screen.y - PixelY()) / float(PixelHeight())) * 2 - 1;
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * screen.z;
    return {nx * halfH * Aspect(), ny * halfH, screen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Object& o = GetObject();
    return o.Position() + o.Rotation() * ScreenToView(screen);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Object& o = GetObject();
    Vec3 v = o.Rotation().Inverse() * (world - o.Position());
    // Behind a perspective camera halfH is negative too, which mirrors x and y; callers have to
    // look at z first.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * v.z;
    // A point in the camera's own plane would otherwise divide by zero.
    if (std::fabs(halfH) < 1e-12f) halfH = 1e-12f;
    float nx = v.x / (halfH * Aspect()), ny = v.y / halfH;
    return {PixelX() + (nx + 1) * 0.5f * float(PixelWidth()), PixelY() + (ny + 1) * 0.5f * float(PixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Object& o = GetObject();
    if (orthographic) {
        Vec3 p = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {p, o.Forward()};
    }
    // Any positive depth gives the same direction after normalizing; 1 will do.
    Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 1});
    return {o.Position(), (p - o.Position()).Normalized()};
}

}  // namespace kh
