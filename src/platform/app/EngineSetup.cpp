#include "platform/app/EngineSetup.h"

#include <chrono>
#include <cstdio>

#include "platform/anim/AnimSystem.h"
#include "platform/app/StoreFlushSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdProvider.h"
#include "platform/ui/UiSystem.h"

namespace kh {
namespace {

// The developer frame counter drawn in the corner.
class FrameCounterSystem : public EngineSystem {
public:
    void AfterLateUpdate(World& world) override {
        auto now = std::chrono::steady_clock::now();
        ++frames_;
        double elapsed = std::chrono::duration<double>(now - since_).count();
        if (elapsed < 0.5) return;
        char text[32];
        std::snprintf(text, sizeof text, "%.0f FPS", frames_ / elapsed);
        if (auto* r = world.GetSystem<Renderer>()) r->SetOverlayText(text);
        frames_ = 0;
        since_ = now;
    }

private:
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
    int frames_ = 0;
};

}  // namespace

void AddEngineSystems(World& world, const EngineSetup& setup) {
    // Input first: the interface reads the frame's touches.
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AnimSystem>();
    world.AddSystem<AudioSystem>(setup.headless ? AudioOutput::Null : AudioOutput::Device);
    // The advert provider reads ads.json from the data directory, which is set by now.
    auto& ads = world.AddSystem<AdProvider>();
    if (setup.adsFill) ads.SetFill(*setup.adsFill);
    if (setup.adsFail) ads.SetFailShow(*setup.adsFail);
    world.AddSystem<StoreFlushSystem>();
    if (setup.context) {
        world.AddSystem<Renderer>(*setup.context);
        if (setup.showFps) world.AddSystem<FrameCounterSystem>();
    }
}

}  // namespace kh
