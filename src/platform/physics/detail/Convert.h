#pragma once
// Conversions at the boundary between our maths and Bullet's. Private to the physics module.
#include <btBulletDynamicsCommon.h>

#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace kh::detail {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline Quat FromBt(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
inline btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
// An object's world pose without its scale.
inline btTransform PoseOf(const Object& o) {
    return Pose(o.Position(), o.Rotation());
}
inline btTransform Translation(Vec3 v) {
    return btTransform(btQuaternion::getIdentity(), ToBt(v));
}

inline bool NearlyEqual(const btTransform& a, const btTransform& b, float eps = 1e-5f) {
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(float(qa.dot(qb))) - 1.0f) < eps;
}

}  // namespace kh::detail
