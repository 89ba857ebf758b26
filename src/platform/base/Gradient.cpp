/*
 * Sorts the keys once when they are set, so that an evaluation is a single forward walk to the
 * pair around the time.
 */
#include "platform/base/Gradient.h"

#include <algorithm>
#include <cmath>

namespace kh {

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    // A NaN time would fall through every comparison; read it as the start.
    if (!(time > keys_.front().time)) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    // Here the time lies strictly between first and last key, so the walk stops inside the list.
    size_t i = 1;
    while (keys_[i].time <= time) ++i;
    const GradientColorKey& a = keys_[i - 1];
    const GradientColorKey& b = keys_[i];
    float span = b.time - a.time;
    return Color::Lerp(a.color, b.color, span > 0 ? (time - a.time) / span : 1.0f);
}

}  // namespace kh
