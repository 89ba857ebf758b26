#pragma once
// The walker's kinematic capsule. Move() slides along walls, climbs steps up to
// stepOffset, walks slopes up to slopeLimit and keeps to the ground going down; nothing
// pushes it but Move. It ignores every collider in its own object's tree (things carried
// under the camera). Switched off (SetEnabled(false)) it leaves the physics world: no
// collisions, Move does nothing, and a pose set from outside stays. The object's
// transform is its only state, so it always starts from where the object is.
#include "platform/physics/Collider.h"

namespace kh {

class CharacterController : public Collider {
public:
    KH_COMPONENT(CharacterController)
    float radius = 0.5f;
    float height = 2.0f;  // including both caps
    Vec3 center{};        // capsule centre in the object's frame
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees

    void Move(Vec3 displacement);
    // The last Move ended standing on walkable ground.
    bool IsGrounded() const { return grounded_ && IsInWorld(); }

    void BuildShape(detail::ShapeBuild& out, Vec3 scale) const override;

private:
    bool ShapeChanged() const;

    bool grounded_ = false;
    mutable float builtRadius_ = 0, builtHeight_ = 0;
    mutable Vec3 builtCenter_{};
};

}  // namespace kh
