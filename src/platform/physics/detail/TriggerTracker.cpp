/*
 * Turns overlaps into enter and exit events by comparing them with the pairs kept from earlier
 * updates. Update marks the kept pairs unseen, gathers candidates from each trigger's box and
 * confirms them with CanPair and the exact shape test; pairs left unseen exit, unless both sides
 * are resting statics. The pairs hold raw entry pointers, so Forget has to run before an entry is
 * destroyed.
 */
#include "platform/physics/detail/TriggerTracker.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/SceneQueries.h"

namespace kh::detail {
namespace {

bool Unmoved(const ColliderEntry& e) {
    return e.IsStatic() && !e.moved;
}

}  // namespace

bool TriggerTracker::CanPair(const BulletScene& scene, const ColliderEntry& t, const ColliderEntry& o) {
    if (&t == &o || !o.build.shape) return false;
    // Two colliders without a body both hold null here; the first check keeps them from counting
    // as one body.
    if (t.body && t.body == o.body) return false;
    if (o.body && !o.body->rb->detectCollisions) return false;
    if (t.mover && o.object->IsChildOf(*t.object)) return false;
    if (o.mover && t.object->IsChildOf(*o.object)) return false;
    if ((t.collider->ignoresStaticScenery && o.IsStatic()) ||
        (o.collider->ignoresStaticScenery && t.IsStatic()))
        return false;
    return scene.Layers().Collides(t.object->Layer(), o.object->Layer());
}

bool TriggerTracker::Overlaps(BulletScene& scene, const ColliderEntry& t, const ColliderEntry& o) {
    SceneQueries::Contact c = SceneQueries::ClosestContact(scene, *t.build.shape, t.WorldTransform(),
                                                           *o.build.shape, o.WorldTransform());
    // A distance of -0.0005 is mere touching and fails, -0.01 passes.
    return c.found && c.distance < -kOverlapSlop;
}

TriggerTracker::Pair* TriggerTracker::Find(const ColliderEntry* t, const ColliderEntry* o) {
    for (Pair& p : pairs_)
        if (p.trigger == t && p.other == o) return &p;
    return nullptr;
}

void TriggerTracker::Update(BulletScene& scene) {
    events_.clear();
    enters_.clear();
    for (Pair& p : pairs_) p.seen = false;
    for (ColliderEntry* t : scene.TriggerColliders()) {
        // Pairs of a trigger body that stopped detecting collisions stay unseen and so exit below.
        if (!t->build.shape || (t->body && !t->body->rb->detectCollisions)) continue;
        btVector3 min, max;
        t->build.shape->getAabb(t->WorldTransform(), min, max);
        candidates_.clear();
        scene.CollidersInBox(min, max, candidates_);
        for (ColliderEntry* o : candidates_) {
            if (!CanPair(scene, *t, *o)) continue;
            Pair* existing = Find(t, o);
            // Two resting statics skip the shape test: a known pair stays, an unknown one stays
            // out.
            bool overlaps = Unmoved(*t) && Unmoved(*o) ? existing != nullptr : Overlaps(scene, *t, *o);
            if (!overlaps) continue;
            if (existing) {
                existing->seen = true;
            } else {
                pairs_.push_back({t, o, true});
                // Kept apart so that the exits found below can go first.
                enters_.push_back({t->collider, o->collider, true});
            }
        }
    }
    // Unseen pairs have separated, except static pairs that nobody moved: those were not
    // looked at and stand as they were.
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        if (p.seen || (Unmoved(*p.trigger) && Unmoved(*p.other))) {
            ++i;
            continue;
        }
        events_.push_back({p.trigger->collider, p.other->collider, false});
        // The last pair fills the gap and i stays put, so that the moved pair is checked next.
        p = pairs_.back();
        pairs_.pop_back();
    }
    events_.insert(events_.end(), enters_.begin(), enters_.end());
}

void TriggerTracker::Forget(const ColliderEntry* e) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.trigger == e || p.other == e; });
}

}  // namespace kh::detail
