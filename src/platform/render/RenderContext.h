#pragma once
// Where frames go: a desktop window (SDL2) or an offscreen framebuffer on a display-less
// EGL device (Mesa's surfaceless platform), each with desktop GL 3.3 core or OpenGL ES
// 3.0 as asked; the renderer keeps to what both have. Only this
// module touches GL, EGL or SDL; the app gets the SDL window to pump its events.
// One context lives at a time; GPU copies of meshes and textures are made lazily on
// first draw and are dropped with the context that made them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace kh {

// Which OpenGL a context speaks.
enum class GlApi { Desktop, Gles };

class RenderContext {
public:
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The API contexts are made with: KHUTOR_GL_API=gles or desktop, else the build's
    // default (ES when built with KHUTOR_GLES, the phone build).
    static GlApi RequestedApi();

    // Resizable, vsynced, landscape window. Null (and a logged reason) on failure.
    static std::unique_ptr<RenderContext> CreateWindow(const std::string& title, int width, int height,
                                                       bool fullscreen, GlApi api = RequestedApi());
    // Renders into a framebuffer object; needs no display. Null when no EGL device works.
    static std::unique_ptr<RenderContext> CreateOffscreen(int width, int height, GlApi api = RequestedApi());

    // What the driver actually made, read back from the context, not what was asked.
    GlApi Api() const;
    // The context's version as major * 10 + minor (30 for ES 3.0, 33 for GL 3.3).
    int Version() const;

    bool IsOffscreen() const;
    // Drawable size in pixels (a window's current size, including after a resize).
    int Width() const;
    int Height() const;
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    void SetVsync(bool on);

    void MakeCurrent();
    // Shows the frame (a window) or just flushes (offscreen).
    void SwapBuffers();
    // Waits until the GPU (or llvmpipe's threads) finished every queued command.
    void Finish();

    // The finished frame before SwapBuffers, rows top-down, 4 bytes per pixel.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;
    bool SavePng(const std::string& path) const;

    // The SDL window, for the app's event pump and title; none when offscreen.
    SDL_Window* NativeWindow() const;
    // The largest texture or render-target edge the device takes (GL_MAX_TEXTURE_SIZE);
    // bigger ones are made at this size.
    static int MaxTextureSize();
    // Pretends the device allows only `size` pixels; 0 asks the device again.
    static void SetMaxTextureSizeForTest(int size);

    // The GL renderer string ("llvmpipe (LLVM 15...)").
    const std::string& DeviceName() const;

    // Framebuffer that frames are drawn into (0 for a window).
    unsigned FramebufferId() const;

private:
    struct Impl;
    explicit RenderContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Writes top-down RGBA rows to a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace kh
