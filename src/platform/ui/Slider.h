#pragma once
// A horizontal value slider (quantity pickers). Every setter re-clamps the value into
// [min, max] (value below min -> min, else above max -> max; so with max < min a value
// below min becomes min and any other value becomes max) and rounds it with wholeNumbers. SetValue and the setters of min,
// max and wholeNumbers notify onValueChanged when the value changes, exactly as a
// finger's drag does; SetValueWithoutNotify never notifies.
// Dragging: the finger's x across the slider's rectangle maps onto [min, max].
// `fillRect` (stretched up to the value) and `handleRect` (the knob at the value) are
// moved by UiSystem layout.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiEvent.h"

namespace kh {

class RectTransform;

class Slider : public Component {
public:
    KH_COMPONENT(Slider)

    UiEvent<float> onValueChanged;
    bool interactable = true;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    bool WholeNumbers() const { return whole_; }
    float Value() const { return value_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Position of the value in [0, 1] between min and max (0 when min == max).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

private:
    float Clamped(float v) const;
    void Assign(float v, bool notify);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace kh
