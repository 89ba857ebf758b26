#pragma once
// A colour that changes along 0..1: colour keys at times, blended linearly between
// neighbours and held beyond the first and the last key. With no keys it reads white.
// Evaluate() allocates nothing, so it can run every physics step.
#include <vector>

#include "platform/base/Color.h"

namespace kh {

struct GradientColorKey {
    Color color;
    float time = 0;  // 0..1
};

class Gradient {
public:
    Gradient() = default;
    // Keys in any order; they are kept sorted by time.
    explicit Gradient(std::vector<GradientColorKey> keys) { SetKeys(std::move(keys)); }

    void SetKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientColorKey>& Keys() const { return keys_; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> keys_;
};

}  // namespace kh
