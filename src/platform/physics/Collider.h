#pragma once
// Base of every collider. A collider joins the physics world while it is enabled on an
// active object and leaves it when switched off, deactivated or destroyed. Colliders on
// an object with a Rigidbody, or below one, move with that body; the others are static
// (a pose set from code still moves them). Shape fields (size, radius, ...) are read
// when the collider joins: to reshape a collider at run time, switch it off and on.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/detail/Registration.h"

namespace kh {

class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o)
        : Component(o), ignoresStaticScenery(o.ignoresStaticScenery), isTrigger_(o.isTrigger_) {}

    // For a trigger volume that moves through the scene without a body of its own (a
    // walker's stop volume): it never pairs with static colliders (no body, not the
    // mover), the terrain included, so it reports only what moves. Read at every step.
    bool ignoresStaticScenery = false;

    // A trigger pushes nothing, is invisible to queries and reports enter and exit to the
    // components on its object. Settable at any time.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The nearest enabled Rigidbody on this object or above it; none for static colliders.
    Rigidbody* AttachedRigidbody() const;
    // Taking part in a physics world right now.
    bool IsInWorld() const { return registration_.entry != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

    // Engine internals: the shape in the object's frame for the given object scale.
    virtual void BuildShape(detail::ShapeBuild& out, Vec3 scale) const = 0;
    detail::Registration<detail::ColliderEntry>& Registration() { return registration_; }

private:
    bool isTrigger_ = false;
    detail::Registration<detail::ColliderEntry> registration_;
};

}  // namespace kh
