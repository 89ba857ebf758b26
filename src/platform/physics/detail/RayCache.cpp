#include "platform/physics/detail/RayCache.h"

namespace kh::detail {
namespace {

// Bitwise the same question: a ray a hair away may well give another answer.
bool Same(const RayCache::Ray& a, const RayCache::Ray& b) {
    return a.origin == b.origin && a.direction == b.direction && a.maxDistance == b.maxDistance &&
           a.layerMask == b.layerMask;
}

}  // namespace

bool RayCache::Find(const Ray& ray, uint64_t generation, bool& found, RaycastHit& hit) const {
    for (const Entry& e : entries_)
        if (e.generation == generation && Same(e.ray, ray)) {
            found = e.found;
            if (found) hit = e.hit;  // a miss leaves the caller's hit alone, as a cast does
            return true;
        }
    return false;
}

void RayCache::Store(const Ray& ray, uint64_t generation, bool found, const RaycastHit& hit) {
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e.ray = ray;
    e.generation = generation;
    e.found = found;
    e.hit = found ? hit : RaycastHit{};
}

}  // namespace kh::detail
