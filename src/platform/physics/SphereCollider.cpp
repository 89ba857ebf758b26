/*
 * Builds Bullet's sphere from the collider's fields and the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuild.h"

namespace kh {

void SphereCollider::BuildShape(detail::ShapeBuild& out, Vec3 scale) const {
    // Signs are dropped: scale (1, -3, 2) gives k = 3, so radius 0.5 becomes 1.5.
    float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    out.shape = std::make_unique<btSphereShape>(std::max(radius * k, 1e-4f));
    out.offset = detail::Translation(Scale(center, scale));
}

}  // namespace kh
