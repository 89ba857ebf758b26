#include "platform/app/EngineSetup.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/anim/AnimSystem.h"
#include "platform/app/StoreFlushSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Ledger.h"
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

// The ledger counts from the end of each scene's first frame: by then the backpack file and
// the balance are loaded and the held item is back, none of which is a change of holdings.
class LedgerSystem : public EngineSystem {
public:
    void SceneUnloading(World&) override { Ledger::End(); }
    void SceneLoaded(World&) override { begin_ = true; }
    void AfterLateUpdate(World&) override {
        if (!begin_) return;
        begin_ = false;
        Ledger::Begin();
    }

private:
    bool begin_ = true;
};

// While it lives, the process's standard error goes nowhere. The sound library's
// device probe prints its own complaints (a machine without a sound card gets a page
// of them) before it falls back to silence, which our log already records.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

void AddEngineSystems(World& world, const EngineSetup& setup) {
    // Input first: the interface reads the frame's touches.
    world.AddSystem<InputSystem>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AnimSystem>();
    if (setup.headless) {
        world.AddSystem<AudioSystem>(AudioOutput::Null);
    } else {
        QuietStandardError quiet;
        world.AddSystem<AudioSystem>(AudioOutput::Device);
    }
    // The advert provider reads ads.json from the data directory, which is set by now.
    auto& ads = world.AddSystem<AdProvider>();
    if (setup.adsFill) ads.SetFill(*setup.adsFill);
    if (setup.adsFail) ads.SetFailShow(*setup.adsFail);
    world.AddSystem<StoreFlushSystem>();
    if constexpr (kLedgerOn) world.AddSystem<LedgerSystem>();
    if (setup.context) {
        world.AddSystem<Renderer>(*setup.context);
        if (setup.showFps) world.AddSystem<FrameCounterSystem>();
    }
}

}  // namespace kh
