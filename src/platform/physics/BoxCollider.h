#pragma once
#include "platform/physics/Collider.h"

namespace kh {

// A box in the object's frame; `center` and `size` are unscaled (the object's scale is
// applied on top).
class BoxCollider : public Collider {
public:
    KH_COMPONENT(BoxCollider)
    Vec3 center{};
    Vec3 size{1, 1, 1};

    void BuildShape(detail::ShapeBuild& out, Vec3 scale) const override;
};

}  // namespace kh
