#pragma once
#include "platform/physics/Collider.h"

namespace kh {

// A sphere in the object's frame; the largest axis of the object's scale scales it.
class SphereCollider : public Collider {
public:
    KH_COMPONENT(SphereCollider)
    Vec3 center{};
    float radius = 0.5f;

    void BuildShape(detail::ShapeBuild& out, Vec3 scale) const override;
};

}  // namespace kh
