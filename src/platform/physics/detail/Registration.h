#pragma once
// A component's link to the physics world's record of it. Copies of a component
// (template instances) start unregistered: the link is never copied.
namespace kh::detail {

template <class Entry>
struct Registration {
    Entry* entry = nullptr;
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) { return *this; }
};

struct ColliderEntry;
struct BodyEntry;
struct WheelEntry;
struct ShapeBuild;
class BulletScene;

}  // namespace kh::detail
