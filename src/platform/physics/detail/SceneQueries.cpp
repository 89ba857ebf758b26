/*
 * Answers ray casts, sphere overlaps, and the sweeps and push-outs of a moving shape against the
 * Bullet world. Rays, sweeps and push-outs filter twice: needsCollision refuses whole broadphase
 * objects cheaply, then addSingleResult resolves each hit to its collider record and applies the
 * rules for that one collider. The sphere overlap instead gathers candidates by bounding box and
 * tests them pairwise on the scene's two shared scratch objects. Nothing here syncs the scene, so
 * poses set from code count only if the caller has synced first.
 */
#include "platform/physics/detail/SceneQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/Convert.h"

namespace kh::detail {
namespace {

// Caps the ray so that an infinite maximum distance still gives a finite end point.
constexpr float kLongestRay = 100000;

// The range check comes before the shift, because shifting a 32-bit mask by 32 or more, or by a
// negative count, is undefined. Mask 5 accepts layers 0 and 2.
bool InMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer & 1u);
}

// Solid for queries: no trigger, and its body (if any) detects collisions.
bool Queryable(const ColliderEntry& e) {
    return !e.trigger && (!e.body || e.body->rb->detectCollisions);
}

// An object without a user pointer gives null, and both broadphase filters then refuse it.
const Proxy* ProxyOfObject(const btCollisionObject* o) {
    return o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
}

// Whether a broadphase object can hold anything a query wants.
bool ObjectQueryable(const btBroadphaseProxy* p) {
    const Proxy* proxy = ProxyOfObject(static_cast<const btCollisionObject*>(p->m_clientObject));
    if (!proxy) return false;
    if (proxy->kind == Proxy::Kind::Body) return static_cast<const BodyEntry*>(proxy)->rb->detectCollisions;
    return Queryable(*static_cast<const ColliderEntry*>(proxy));
}

// For a hit on a compound's child Bullet reports the child index in the triangle index field. A
// hit without shape info gives -1.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// A ray from inside a convex shape must pass through it (the look ray starts inside the
// player's own capsule).
bool ContainsPoint(const ColliderEntry& e, const btVector3& world) {
    const btCollisionShape* shape = e.build.shape.get();
    // The tests below run in the shape's own frame, so they need no rotation. A point exactly on
    // the surface counts as inside.
    btVector3 p = e.WorldTransform().invXform(world);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet stores box extents with the collision margin taken off; this getter adds it
            // back to give the full size.
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length() <= static_cast<const btSphereShape*>(shape)->getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            float half = float(c->getHalfHeight());
            // Finds the nearest point on the capsule's inner segment, taken along local y. With
            // half height 0.5 and radius 0.5, a point at y 0.8 on the axis clamps to 0.5 and lies
            // 0.3 away, so it is inside.
            float y = std::clamp(float(p.y()), -half, half);
            return (p - btVector3(0, y, 0)).length() <= c->getRadius();
        }
        // Meshes, hulls and other shapes never count as containing the origin, so their hits
        // stand.
        default:
            return false;
    }
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    const SceneQueries::RayFilter& filter;
    btVector3 from;
    ColliderEntry* entry = nullptr;
    btVector3 normal{0, 0, 0};

    // Bullet's default ray against convex shapes drifts by centimetres on large boxes (a
    // floor); the GJK cast is exact.
    RayCallback(const SceneQueries::RayFilter& f, const btVector3& origin) : filter(f), from(origin) {
        // With back faces filtered, a ray that reaches a mesh triangle from behind passes through
        // it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool Accepts(const ColliderEntry& e) const {
        return Queryable(e) && InMask(filter.layerMask, e.object->Layer()) &&
               !(filter.skipTree && e.object->IsChildOf(*filter.skipTree));
    }
    // Layers and the skipped tree are left to Accepts, which sees the individual collider.
    bool needsCollision(btBroadphaseProxy* p) const override { return ObjectQueryable(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderEntry* e = BulletScene::EntryOfHit(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // Handing back the unchanged fraction leaves the ray at its current length, so a refused
        // collider cannot hide what lies behind it.
        if (!e || !Accepts(*e) || ContainsPoint(*e, from)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        entry = e;
        // A normal given in the object's frame needs only the rotation, as it is a direction and
        // not a point.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct DeepestPoint : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* a;
    SceneQueries::Contact contact;
    explicit DeepestPoint(const btCollisionObject* self) : a(self) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = float(cp.getDistance());
        // Distances are negative in penetration, so the smallest is the deepest: after 0.02, a
        // point at -0.05 replaces it.
        if (!contact.found || d < contact.distance) {
            contact.found = true;
            contact.distance = d;
            // The reported normal is on the second object; flip it when ours came second.
            contact.normal = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

// Whether a broadphase object can hold anything the mover meets. Deciding this before the
// narrow phase matters: the mover's own capsule and what it carries overlap every sweep
// from the start, and each such pair would run Bullet's penetration solver only to be
// thrown away afterwards. A body's children share its object's layer (the others are
// shapes of their own), so its layer and tree answer for the whole compound.
bool MoverMayMeet(const BulletScene& scene, const SceneQueries::MoverFilter& filter,
                  const btBroadphaseProxy* p) {
    const Proxy* proxy = ProxyOfObject(static_cast<const btCollisionObject*>(p->m_clientObject));
    if (!proxy) return false;
    if (proxy->kind == Proxy::Kind::Collider)
        return SceneQueries::MoverMeets(scene, filter, *static_cast<const ColliderEntry*>(proxy));
    // Passing here is provisional. The trigger flag and filter.self belong to single colliders, so
    // MoverMeets checks them once a contact names the child.
    const auto& body = *static_cast<const BodyEntry*>(proxy);
    if (!body.rb->detectCollisions) return false;
    if (filter.tree && body.object->IsChildOf(*filter.tree)) return false;
    return scene.Layers().Collides(filter.layer, body.object->Layer());
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    BulletScene& scene;
    const SceneQueries::MoverFilter& filter;
    SweepCallback(BulletScene& s, const SceneQueries::MoverFilter& f, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to), scene(s), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return MoverMayMeet(scene, filter, p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderEntry* e = BulletScene::EntryOfHit(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
        // The base class records any hit it is given, so refused ones must be stopped before
        // reaching it.
        if (!e || !SceneQueries::MoverMeets(scene, filter, *e)) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    BulletScene& scene;
    const SceneQueries::MoverFilter& filter;
    const btCollisionObject* self;
    bool found = false;
    float depth = 0;
    btVector3 push{0, 0, 0};
    OverlapCallback(BulletScene& s, const SceneQueries::MoverFilter& f, const btCollisionObject* me)
        : scene(s), filter(f), self(me) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return MoverMayMeet(scene, filter, p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the pair in either order. The child index has to be taken from the same
        // side as the other object, or the wrong collider would be looked up.
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfFirst ? w1 : w0;
        ColliderEntry* e = BulletScene::EntryOfHit(other->getCollisionObject(), selfFirst ? index1 : index0);
        if (!e || !SceneQueries::MoverMeets(scene, filter, *e)) return 0;
        float d = -float(cp.getDistance());
        // Depth starts at 0, so merely touching or separated points never count as found.
        if (d > depth) {
            found = true;
            depth = d;
            // The normal on B points towards A, so after the flip it leads self out of the other
            // shape. A distance of -0.03 with normal (0, 1, 0) gives a push of (0, 0.03, 0).
            push = (selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * d;
        }
        return 0;
    }
};

}  // namespace

bool SceneQueries::Raycast(BulletScene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                           const RayFilter& filter, RaycastHit& hit) {
    Vec3 dir = direction.Normalized();
    float length = std::min(maxDistance, kLongestRay);
    // Written as a negation so that a NaN length is refused along with zero and negative ones. On
    // every false return the caller's hit is left untouched.
    if (dir.SqrLength() == 0 || !(length > 0)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(filter, from);
    scene.Dynamics().rayTest(from, to, cb);
    if (!cb.entry) return false;
    ColliderEntry& e = *cb.entry;
    hit.collider = e.collider;
    hit.object = e.object;
    hit.rigidbody = e.body ? e.body->rb : nullptr;
    // The fraction is of the capped length, not of maxDistance: 0.25 along an 80-unit ray is a
    // distance of 20.
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal.normalized());
    return true;
}

void SceneQueries::OverlapSphere(BulletScene& scene, Vec3 center, float radius, uint32_t layerMask,
                                 std::vector<Collider*>& out) {
    // A zero or negative radius becomes a tiny sphere, so the query then acts as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform at = Translation(center);
    btVector3 min, max;
    sphere.getAabb(at, min, max);
    std::vector<ColliderEntry*> candidates;
    scene.CollidersInBox(min, max, candidates);
    for (ColliderEntry* e : candidates) {
        // The box test only narrows the candidates. Each child of a compound is judged by itself,
        // so one body can add several colliders to the list.
        if (!e->build.shape || !Queryable(*e) || !InMask(layerMask, e->object->Layer())) continue;
        Contact c = ClosestContact(scene, sphere, at, *e->build.shape, e->WorldTransform());
        // Touching at distance 0 counts as overlap. Results are appended and out is not cleared.
        if (c.found && c.distance <= 0) out.push_back(e->collider);
    }
}

SceneQueries::Contact SceneQueries::ClosestContact(BulletScene& scene, const btCollisionShape& a,
                                                   const btTransform& ta, const btCollisionShape& b,
                                                   const btTransform& tb) {
    btCollisionObject& oa = scene.ScratchA();
    btCollisionObject& ob = scene.ScratchB();
    // The casts are there because Bullet's setter takes a non-const shape.
    oa.setCollisionShape(const_cast<btCollisionShape*>(&a));
    oa.setWorldTransform(ta);
    ob.setCollisionShape(const_cast<btCollisionShape*>(&b));
    ob.setWorldTransform(tb);
    DeepestPoint cb(&oa);
    scene.Dynamics().contactPairTest(&oa, &ob, cb);
    // Detached again because the shapes belong to the caller and may be locals, like the sphere in
    // OverlapSphere. The scratch objects are shared by the scene, so calls must not overlap.
    oa.setCollisionShape(nullptr);
    ob.setCollisionShape(nullptr);
    return cb.contact;
}

bool SceneQueries::MoverMeets(const BulletScene& scene, const MoverFilter& filter, const ColliderEntry& e) {
    // Runs both as a broadphase check for free-standing colliders and on each contact. A null tree
    // excludes nothing.
    if (&e == filter.self || !Queryable(e)) return false;
    if (filter.tree && e.object->IsChildOf(*filter.tree)) return false;
    return scene.Layers().Collides(filter.layer, e.object->Layer());
}

SceneQueries::SweepHit SceneQueries::Sweep(BulletScene& scene, const btConvexShape& shape,
                                           const btVector3& from, const btVector3& to,
                                           const MoverFilter& filter) {
    SweepHit out;
    // A move shorter than about a millionth of a unit reports no hit, and Bullet is not asked.
    if ((to - from).length2() < 1e-12f) return out;
    SweepCallback cb(scene, filter, from, to);
    // Both ends have identity rotation, so the shape is swept axis-aligned and never turns.
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    scene.Dynamics().convexSweepTest(&shape, a, b, cb);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.fraction = float(cb.m_closestHitFraction);
    out.normal = cb.m_hitNormalWorld.normalized();
    out.point = cb.m_hitPointWorld;
    return out;
}

bool SceneQueries::DeepestOverlap(BulletScene& scene, btCollisionObject& self, const MoverFilter& filter,
                                  btVector3& push) {
    OverlapCallback cb(scene, filter, &self);
    scene.Dynamics().contactTest(&self, cb);
    // Only the deepest contact is answered, not a sum, so other overlaps may remain after applying
    // it. Without an overlap push is set to zero.
    push = cb.push;
    return cb.found;
}

}  // namespace kh::detail
