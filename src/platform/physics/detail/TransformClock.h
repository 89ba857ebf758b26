#pragma once
// Tells cheaply whether any object's world pose changed since the last look, so that
// queries skip the scan of every collider when nothing moved.
#include <cstdint>

namespace kh::detail {

class TransformClock {
public:
    // True when some pose changed since the previous call (always true the first time).
    bool Changed();

private:
    uint64_t seen_ = 0;
};

}  // namespace kh::detail
