#pragma once
// Adds the engine systems to a world in the order the frame relies on (input before
// the interface). Used by the application and by tests that want the real engine.
#include <optional>

namespace kh {

class World;
class RenderContext;

struct EngineSetup {
    RenderContext* context = nullptr;  // none: headless, nothing is drawn
    bool headless = true;              // the null audio backend
    std::optional<bool> adsFill;
    std::optional<bool> adsFail;
    bool showFps = false;
};

void AddEngineSystems(World& world, const EngineSetup& setup);

}  // namespace kh
