#pragma once
// Tells cheaply whether any object's world pose changed since the last look, so that
// queries skip the scan of every collider when nothing moved.
#include <cstdint>
#include <memory>

namespace kh {
class Object;
class World;
}  // namespace kh

namespace kh::detail {

class TransformClock {
public:
    explicit TransformClock(World& world);
    ~TransformClock();
    // True when some pose changed since the previous call (always true the first time).
    bool Changed();

private:
    // Transform versions come from one global counter that rises on every pose change;
    // touching a private object reads its current value. (A core accessor for the
    // counter would make this probe unnecessary.)
    std::unique_ptr<Object> probe_;
    uint64_t seen_ = 0;
};

}  // namespace kh::detail
