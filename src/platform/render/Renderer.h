#pragma once
// Draws the world every frame: all active cameras (render-target cameras first, then
// by depth), each with sky, lights, fog, shadows, meshes (instanced by mesh and
// material), terrain, trees and grass; then the screen-space interface on top.
// Add it only when there is a context: world.AddSystem<Renderer>(context). Headless
// runs simply have no Renderer; every component works without one.
//
// The app calls context.SwapBuffers() after world.Frame(); a screenshot taken between
// the two shows the frame just drawn.
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace kh {

class RenderContext;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;   // mesh, tree and grass instances drawn
    int triangles = 0;
    int cameras = 0;
    double cpuMilliseconds = 0;  // time spent issuing the frame (not waiting for the GPU)
    unsigned glError = 0;        // the first GL error left after the frame (checked in tests only)
};

class Renderer : public EngineSystem {
public:
    explicit Renderer(RenderContext& context);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world) override;
    bool drawing = true;  // false: frames pass undrawn (a scripted picture draws only itself)

    // False when its shaders did not build: it draws nothing, and a picture taken from
    // it would be black.
    bool Ready() const;
    // Makes every shader fail to compile from the next Renderer on, as a broken driver would.
    static void SetShaderFaultForTest(bool on);

    bool SaveScreenshot(const std::string& path) const;
    const RenderStats& LastFrameStats() const;
    RenderContext& Context() const { return *context_; }

    // Goes on drawing into `fresh` after the old context was lost or remade (a phone app
    // sent to the background): its own programs are built again, and meshes, textures,
    // render targets and terrain upload themselves again from their CPU copies at their
    // next draw. The old context may already be gone.
    void Reattach(RenderContext& fresh);

    // A developer line drawn top-left over everything (the frame counter); empty: none.
    void SetOverlayText(std::string text);

private:
    struct Impl;
    // Builds the programs in the current context; logs when they fail.
    void Build();
    // Deletes its GL objects if the context they were made in is still current.
    void Release();
    RenderContext* context_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kh
