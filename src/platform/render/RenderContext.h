#pragma once
// Where frames go: a desktop window (SDL2 with a GL 3.3 core context) or an offscreen
// framebuffer on a display-less EGL device (Mesa's surfaceless platform). Only this
// module touches GL, EGL or SDL; the app gets the SDL window to pump its events.
// One context lives at a time; GPU copies of meshes and textures are made lazily on
// first draw and are dropped with the context that made them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace kh {

class RenderContext {
public:
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Resizable, vsynced, landscape window. Null (and a logged reason) on failure.
    static std::unique_ptr<RenderContext> CreateWindow(const std::string& title, int width, int height,
                                                       bool fullscreen);
    // Renders into a framebuffer object; needs no display. Null when no EGL device works.
    static std::unique_ptr<RenderContext> CreateOffscreen(int width, int height);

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
