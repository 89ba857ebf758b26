#pragma once
// Ray casts, overlaps, pairwise contact tests and the mover's sweeps on a BulletScene.
// Every query skips triggers and bodies that detect no collisions. Private to the
// physics module.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/Physics.h"

namespace kh::detail {

// Deeper than this counts as overlapping: Bullet's collision margins report touching
// shapes as penetrating by a hair, and furniture set against a wall must stay allowed.
constexpr float kOverlapSlop = 1e-3f;

class BulletScene;
struct BodyEntry;
struct ColliderEntry;

class SceneQueries {
public:
    struct RayFilter {
        uint32_t layerMask = kDefaultRaycastLayers;
        const Object* skipTree = nullptr;  // colliders on this object or below it
    };
    static bool Raycast(BulletScene& scene, Vec3 origin, Vec3 direction, float maxDistance,
                        const RayFilter& filter, RaycastHit& hit);
    static void OverlapSphere(BulletScene& scene, Vec3 center, float radius, uint32_t layerMask,
                              std::vector<Collider*>& out);

    // The deepest point between two placed shapes. distance < 0 means they overlap;
    // normal points from b towards a (the way out for a).
    struct Contact {
        bool found = false;
        float distance = 0;
        btVector3 normal{0, 0, 0};
    };
    static Contact ClosestContact(BulletScene& scene, const btCollisionShape& a, const btTransform& ta,
                                  const btCollisionShape& b, const btTransform& tb);

    // What the character mover collides with: solid colliders on layers its own layer
    // meets, outside its own object tree.
    struct MoverFilter {
        const ColliderEntry* self = nullptr;
        const Object* tree = nullptr;
        int layer = 0;
    };
    struct SweepHit {
        bool hit = false;
        float fraction = 1;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
    };
    static SweepHit Sweep(BulletScene& scene, const btConvexShape& shape, const btVector3& from,
                          const btVector3& to, const MoverFilter& filter);
    // The deepest overlap of `self` (at its current transform) with what the mover meets;
    // `push` moves it out. False when nothing overlaps.
    static bool DeepestOverlap(BulletScene& scene, btCollisionObject& self, const MoverFilter& filter,
                               btVector3& push);

    // Whether a collider can be met by the mover described by the filter.
    static bool MoverMeets(const BulletScene& scene, const MoverFilter& filter, const ColliderEntry& e);
};

}  // namespace kh::detail
