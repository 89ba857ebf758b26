#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/detail/Gl.h"
#include "platform/render/detail/GpuResources.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/render/detail/SceneRenderer.h"
#include "platform/render/detail/UiRenderer.h"

namespace kh {

struct Renderer::Impl {
    detail::SceneRenderer scene;
    detail::UiRenderer ui;
    bool ready = false;
    uint64_t generation = 0;  // of the context its programs were built in
    // glGetError waits for the GPU on some phone drivers, so only test runs ask.
    bool checkErrors = std::getenv("KHUTOR_TEST") != nullptr;
    RenderStats stats;
    std::string overlay;
    std::vector<Camera*> cameras;
};

Renderer::Renderer(RenderContext& context) : context_(&context) { Build(); }

Renderer::~Renderer() { Release(); }

void Renderer::Build() {
    impl_ = std::make_unique<Impl>();
    context_->MakeCurrent();
    impl_->generation = detail::GpuGeneration();
    impl_->ready = impl_->scene.Init() && impl_->ui.Init();
    if (!impl_->ready) Log::Error("The renderer could not build its shaders; nothing will be drawn");
}

void Renderer::Release() {
    // Names from a lost context mean nothing, or something else, in the next one.
    if (impl_->generation != detail::GpuGeneration()) return;
    impl_->scene.Destroy();
    impl_->ui.Destroy();
}

void Renderer::Reattach(RenderContext& fresh) {
    Release();
    context_ = &fresh;
    Build();
    Log::Info("The renderer was rebuilt on a new context");
}

void Renderer::SetOverlayText(std::string text) { impl_->overlay = std::move(text); }

const RenderStats& Renderer::LastFrameStats() const { return impl_->stats; }

bool Renderer::Ready() const { return impl_->ready; }

void Renderer::SetShaderFaultForTest(bool on) { detail::SetShaderFaultForTest(on); }

bool Renderer::SaveScreenshot(const std::string& path) const { return context_->SavePng(path); }

void Renderer::Render(World& world) {
    if (!impl_->ready || !drawing) return;
    auto start = std::chrono::steady_clock::now();
    detail::FlushDeletes();
    detail::DrawCallCounter() = 0;
    RenderStats& stats = impl_->stats;
    stats = {};
    int width = std::max(1, context_->Width()), height = std::max(1, context_->Height());
    // Touch positions, interface layout and camera rays all use this size.
    if (auto* input = world.GetSystem<InputSystem>())
        if (input->ScreenWidth() != width || input->ScreenHeight() != height) input->SetScreenSize(width, height);

    GLuint screen = context_->FramebufferId();
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Cameras drawing into textures first (the interface shows them), then by depth.
    auto& cams = impl_->cameras;
    cams.clear();
    for (Camera* c : detail::Cameras().Items())
        if (&c->GetWorld() == &world) cams.push_back(c);
    // Insertion sort: stable (equal depths keep their order) and allocation-free.
    auto before = [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && before(cams[j], cams[j - 1]); --j) std::swap(cams[j], cams[j - 1]);
    float time = float(world.TimeSinceStart());
    for (Camera* c : cams) {
        if (c->targetTexture) {
            // The target's GPU size, which a small device may have clamped.
            const RenderTexture& t = *c->targetTexture;
            GLuint target = detail::EnsureTarget(t);
            impl_->scene.RenderCamera(world, *c, target, t.Gpu().width, t.Gpu().height, time, stats);
        } else {
            impl_->scene.RenderCamera(world, *c, screen, width, height, time, stats);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    impl_->ui.Render(world, width, height, impl_->overlay, stats);

    stats.drawCalls = detail::DrawCallCounter();
    stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (impl_->checkErrors) {
        stats.glError = glGetError();
        if (stats.glError != GL_NO_ERROR) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04x", stats.glError);
            Log::Error(std::string("A GL error is pending after the frame: ") + code);
        }
        // Clear the rest so that the next frame reports its own; bounded, since a lost
        // context may answer with an error every time.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
    }
}

}  // namespace kh
