#pragma once
#include "platform/physics/Collider.h"

namespace kh {

// An upright capsule along the object's y axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    KH_COMPONENT(CapsuleCollider)
    Vec3 center{};
    float radius = 0.5f;
    float height = 2.0f;

    void BuildShape(detail::ShapeBuild& out, Vec3 scale) const override;
};

}  // namespace kh
