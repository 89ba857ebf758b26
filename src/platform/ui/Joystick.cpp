#include "platform/ui/Joystick.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace kh {

Vec2 Joystick::Axes() const {
    // A pad nobody can see (a panel covers its canvas) walks nobody, keys included.
    if (!UiSystem::IsVisible(*this)) return {};
    if (fingerId_ >= 0) return fingerAxes_;
    InputSystem* input = InputSystem::Current();
    return input ? input->KeyboardJoystick() : Vec2{};
}

Vec2 Joystick::AxesAt(Vec2 screenPoint, Vec2 padCenter, Vec2 padHalfSize, float range) {
    float rx = padHalfSize.x * range, ry = padHalfSize.y * range;
    if (rx <= 0 || ry <= 0) return {};
    Vec2 a{(screenPoint.x - padCenter.x) / rx, (screenPoint.y - padCenter.y) / ry};
    float len = a.Length();
    return len > 1 ? a * (1.0f / len) : a;
}

}  // namespace kh
