#pragma once
// The answers of the last few ray casts, for as long as nothing a ray could meet has
// changed. Every component that offers the action button casts the same camera ray in
// a frame; the second and later casts are answered from here. A cached answer is only
// ever the one a fresh cast would give: the physics scene's generation moves on whenever
// a collider or body joins, leaves, moves or changes layer, and whenever a body's
// detect-collisions switch is flipped.
#include <array>
#include <cstdint>

#include "platform/physics/Physics.h"

namespace kh::detail {

class RayCache {
public:
    struct Ray {
        Vec3 origin;
        Vec3 direction;
        float maxDistance = 0;
        uint32_t layerMask = 0;
    };
    // The stored answer for exactly this ray in this generation, if any.
    bool Find(const Ray& ray, uint64_t generation, bool& found, RaycastHit& hit) const;
    void Store(const Ray& ray, uint64_t generation, bool found, const RaycastHit& hit);

private:
    struct Entry {
        Ray ray;
        uint64_t generation = 0;  // 0: empty (scene generations start at 1)
        bool found = false;
        RaycastHit hit;
    };
    std::array<Entry, 4> entries_{};
    size_t next_ = 0;
};

}  // namespace kh::detail
