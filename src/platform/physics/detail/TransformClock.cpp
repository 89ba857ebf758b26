/*
 * Each call stores the version it compares, so it reports a change once.
 */
#include "platform/physics/detail/TransformClock.h"

#include "platform/core/Object.h"

namespace kh::detail {

bool TransformClock::Changed() {
    uint64_t now = Object::LatestTransformVersion();
    bool changed = now != seen_;
    seen_ = now;
    return changed;
}

}  // namespace kh::detail
