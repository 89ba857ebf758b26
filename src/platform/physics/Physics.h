#pragma once
// Scene queries against the current world's physics: look rays, sphere overlaps and
// penetration tests. Queries never see trigger volumes, and they see the scene as it is
// at the moment of the call: poses set from code since the last step count.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace kh {

class Collider;
class Object;
class Rigidbody;

constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// Pointers are valid for the current frame only.
struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's own object, not its body's root
    Rigidbody* rigidbody = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

class Physics {
public:
    // Nearest solid collider along the ray within maxDistance on the given layers. A ray
    // that starts inside a shape passes through that shape.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask = kDefaultRaycastLayers);
    // Every solid collider touching the sphere.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);
    // The same into `out` (cleared first), for callers that ask every frame and keep the buffer.
    static void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers);
    // Whether collider a, placed with its object at (positionA, rotationA), overlaps b at
    // (positionB, rotationB). Touching is not overlapping. On overlap, moving a by
    // direction × distance separates them.
    static bool ComputePenetration(const Collider& a, Vec3 positionA, Quat rotationA, const Collider& b,
                                   Vec3 positionB, Quat rotationB, Vec3& direction, float& distance);

    // Where to put `object` (its colliders as they are in the world) so that it starts at
    // `point`'s x and z clear of the ground: its lowest point just above the highest ground
    // under its footprint, the terrain's or the first solid a short downward cast from a
    // little above `point` meets (a point in the air is put down onto it). Items thrown
    // out of the backpack, and logs, bags or furniture dropped in front of the player,
    // start from here. `point` itself where nothing is under it.
    static Vec3 DropPoint(const Object& object, Vec3 point);

    // The layer collision matrix of the current world's physics (contacts, triggers and
    // the character mover; queries use their layer mask instead).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace kh
