/*
 * Advances a distance along a spline and places the object there. Start sets the first distance,
 * Update adds speed times frame time, and both end in Place. The spline is rebuilt from the public
 * points when they differ from the cached ones.
 */
#include "platform/anim/PathFollower.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace kh {

const CatmullRomSpline& PathFollower::Spline() {
    // Points may be edited at any time (scenes fill them after adding the component).
    if (spline_.Points() != points || spline_.Closed() != closed) spline_ = CatmullRomSpline(points, closed);
    return spline_;
}

float PathFollower::Length() { return Spline().Length(); }

bool PathFollower::ReachedEnd() {
    const CatmullRomSpline& s = Spline();
    if (s.Closed()) return false;
    // Going backwards, the end of the path is its start at distance 0.
    return speed >= 0 ? distance_ >= s.Length() : distance_ <= 0;
}

void PathFollower::SetDistance(float distance) {
    distance_ = Spline().WrapDistance(distance);
    Place();
}

void PathFollower::Start() { SetDistance(startDistance); }

void PathFollower::Update() {
    if (!follow || points.empty()) return;
    distance_ = Spline().WrapDistance(distance_ + speed * Time::DeltaTime());
    Place();
}

void PathFollower::Place() {
    const CatmullRomSpline& s = Spline();
    if (s.Points().empty()) return;
    Object& o = GetObject();
    o.SetPosition(s.PointAtDistance(distance_));
    if (!faceDirection) return;
    Vec3 d = s.DirectionAtDistance(distance_) * (speed < 0 ? -1.0f : 1.0f);
    d.y = 0;
    // On a vertical stretch or where the curve has no direction the flattened vector is near zero,
    // so the object keeps its last rotation.
    if (d.SqrLength() > 1e-8f) o.SetRotation(Quat::LookRotation(d));
}

}  // namespace kh
