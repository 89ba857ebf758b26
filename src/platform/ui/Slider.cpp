#include "platform/ui/Slider.h"

#include <cmath>

namespace kh {

float Slider::Clamped(float v) const {
    // Below min is tested first: with max < min a value below min ends at min, any other
    // at max.
    if (v < min_) v = min_;
    else if (v > max_) v = max_;
    return whole_ ? std::nearbyint(v) : v;
}

void Slider::Assign(float v, bool notify) {
    float next = Clamped(v);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Assign(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Assign(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Assign(value_, true);
}

void Slider::SetValue(float v) { Assign(v, true); }

void Slider::SetValueWithoutNotify(float v) { Assign(v, false); }

float Slider::NormalizedValue() const {
    if (max_ == min_) return 0;
    float t = (value_ - min_) / (max_ - min_);
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void Slider::SetNormalizedValue(float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    SetValue(min_ + (max_ - min_) * t);
}

}  // namespace kh
