#include "platform/physics/detail/TransformClock.h"

#include "platform/core/Object.h"

namespace kh::detail {

TransformClock::TransformClock(World& world) : probe_(std::make_unique<Object>(world, "<physics clock>")) {}
TransformClock::~TransformClock() = default;

bool TransformClock::Changed() {
    probe_->SetLocalPosition({});
    uint64_t now = probe_->TransformVersion();
    bool changed = now != seen_ + 1;
    seen_ = now;
    return changed;
}

}  // namespace kh::detail
