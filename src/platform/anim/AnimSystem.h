#pragma once
// The look-at pass: after every LateUpdate of the frame (walkers have moved, the camera
// has settled) each enabled HeadLookAt turns its bones toward its point.
// Add it once: world.AddSystem<AnimSystem>().
#include <vector>

#include "platform/core/World.h"

namespace kh {

class HeadLookAt;

class AnimSystem : public EngineSystem {
public:
    void AfterLateUpdate(World& world) override;

private:
    std::vector<HeadLookAt*> scratch_;
};

}  // namespace kh
