/*
 * Builds an upright capsule from the fields and the object's scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuild.h"

namespace kh {

void CapsuleCollider::BuildShape(detail::ShapeBuild& out, Vec3 scale) const {
    float r = std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), 1e-4f);
    float h = height * std::fabs(scale.y);
    // Bullet takes the length without the caps: radius 0.5 and height 2 give 1, and a height below
    // the diameter gives a sphere.
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
    out.offset = detail::Translation(Scale(center, scale));
}

}  // namespace kh
