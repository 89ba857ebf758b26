/*
 * Creates a GL context for an SDL window or for an offscreen EGL framebuffer, then offers sizing,
 * presenting and pixel readback over either. Both factories fill an Impl step by step and hand it
 * to the private constructor only once the context is current and usable; on an early return the
 * Impl's destructor frees what was made so far. Afterwards a non-null window is what tells the two
 * kinds apart.
 */
#include "platform/render/RenderContext.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/render/detail/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kh {

// Owns the native objects of either kind; the null or zero defaults mark what was never created,
// so the destructor can run on a half-built Impl.
struct RenderContext::Impl {
    // Window
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    bool fullscreen = false;
    // Offscreen
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext eglContext = EGL_NO_CONTEXT;
    GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    std::string deviceName;
    GlApi api = GlApi::Desktop;
    int version = 0;

    // Runs from the GL objects outwards: names are deleted while their context still exists, then
    // the context goes, then the window it was made for.
    ~Impl() {
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &colorBuffer);
            glDeleteRenderbuffers(1, &depthBuffer);
        }
        detail::ContextDestroyed();
        if (eglContext != EGL_NO_CONTEXT) {
            // EGL only marks a context for deletion while it is current, so it is detached first
            // for the destroy to take effect.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, eglContext);
        }
        // The EGL display is left initialised: terminating it unloads the driver, which
        // the next offscreen context (tests make many) would load again, and which
        // would leave the driver's own start-up buffers without a module to name them by.
        if (glContext) SDL_GL_DeleteContext(glContext);
        // Balances the SDL_InitSubSystem of CreateWindow; SDL counts these calls, so there must be
        // one quit per successful init.
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
};

namespace {

const char* ApiName(GlApi api) { return api == GlApi::Gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

}  // namespace

// Needs the new context to be current, because the strings and version below are read from it.
RenderContext::RenderContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->deviceName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    impl_->api = epoxy_is_desktop_gl() ? GlApi::Desktop : GlApi::Gles;
    // Epoxy encodes 3.3 as 33, which the log line splits again with / 10 and % 10.
    impl_->version = epoxy_gl_version();
    detail::ContextCreated();
    Log::Info(std::string("Render device: ") + impl_->deviceName + ", " +
              (impl_->api == GlApi::Gles ? "OpenGL ES " : "OpenGL ") + std::to_string(impl_->version / 10) + "." +
              std::to_string(impl_->version % 10) + " (" + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              ")");
}

// The variable wins over the build's default; an unset or unknown value, including one in other
// letter case, falls through to it.
GlApi RenderContext::RequestedApi() {
    const char* asked = std::getenv("KHUTOR_GL_API");
    if (asked && std::strcmp(asked, "gles") == 0) return GlApi::Gles;
    if (asked && std::strcmp(asked, "desktop") == 0) return GlApi::Desktop;
#ifdef KHUTOR_GLES
    return GlApi::Gles;
#else
    return GlApi::Desktop;
#endif
}

int RenderContext::MaxTextureSize() { return detail::MaxTextureSize(); }

void RenderContext::SetMaxTextureSizeForTest(int size) { detail::SetMaxTextureSizeForTest(size); }

GlApi RenderContext::Api() const { return impl_->api; }

int RenderContext::Version() const { return impl_->version; }

// Members are destroyed after this body, so the context is made current here for the GL deletions
// in the Impl's destructor.
RenderContext::~RenderContext() { MakeCurrent(); }

std::unique_ptr<RenderContext> RenderContext::CreateWindow(const std::string& title, int width, int height,
                                                           bool fullscreen, GlApi api) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No video device: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    bool es = api == GlApi::Gles;
    // SDL wants the GL attributes set before the window is created, since they affect the pixel
    // format the window gets.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The game is laid out for a phone held sideways; desktops ignore the hint.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl->window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        // Without a window the Impl's destructor skips its own quit, so the init is balanced here;
        // in the later failure the destructor does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl->glContext = SDL_GL_CreateContext(impl->window);
    if (!impl->glContext) {
        Log::Error(std::string("No ") + ApiName(api) + " context: " + SDL_GetError());
        return nullptr;
    }
    impl->fullscreen = fullscreen;
    SDL_GL_MakeCurrent(impl->window, impl->glContext);
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<RenderContext>(new RenderContext(std::move(impl)));
}

std::unique_ptr<RenderContext> RenderContext::CreateOffscreen(int width, int height, GlApi api) {
    auto impl = std::make_unique<Impl>();
    // Looked up by hand: before a display exists the loader cannot tell which EGL
    // version would provide the core entry point.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay)
        impl->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (impl->display == EGL_NO_DISPLAY || !eglInitialize(impl->display, &major, &minor)) {
        Log::Error("No display-less EGL device (Mesa surfaceless platform)");
        impl->display = EGL_NO_DISPLAY;
        return nullptr;
    }
    bool es = api == GlApi::Gles;
    // The bound API decides what kind of context eglCreateContext makes, so this has to come
    // first.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        Log::Error(std::string("The EGL device has no ") + (es ? "OpenGL ES" : "desktop OpenGL"));
        return nullptr;
    }
    // ES contexts have no profiles: the mask is for desktop GL only.
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // No EGL surface is ever drawn to, so the context needs no config; this relies on EGL
    // accepting contexts without one.
    impl->eglContext = eglCreateContext(impl->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                        es ? esAttributes : desktopAttributes);
    if (impl->eglContext == EGL_NO_CONTEXT ||
        !eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->eglContext)) {
        Log::Error(std::string("No ") + ApiName(api) + " context on the EGL device");
        return nullptr;
    }
    impl->width = width;
    impl->height = height;
    // A context without a surface has no default framebuffer to draw into, so colour and depth
    // renderbuffers of the requested size stand in for it. The framebuffer stays bound on return.
    glGenFramebuffers(1, &impl->framebuffer);
    glGenRenderbuffers(1, &impl->colorBuffer);
    glGenRenderbuffers(1, &impl->depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, impl->colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, impl->depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl->colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, impl->depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The offscreen framebuffer is incomplete");
        return nullptr;
    }
    return std::unique_ptr<RenderContext>(new RenderContext(std::move(impl)));
}

bool RenderContext::IsOffscreen() const { return impl_->window == nullptr; }

// Offscreen the size is fixed at creation. A window is asked each time, and for its drawable size,
// because on high-density screens that can exceed the size in window units.
int RenderContext::Width() const {
    if (!impl_->window) return impl_->width;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int RenderContext::Height() const {
    if (!impl_->window) return impl_->height;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void RenderContext::SetFullscreen(bool fullscreen) {
    // Offscreen contexts have no window to switch, and an unchanged state is skipped to avoid a
    // needless mode change.
    if (!impl_->window || fullscreen == impl_->fullscreen) return;
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->fullscreen = fullscreen;
}

bool RenderContext::IsFullscreen() const { return impl_->fullscreen; }

void RenderContext::SetVsync(bool on) {
    // Offscreen there is no swap to time, so the call does nothing.
    if (impl_->window) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void RenderContext::MakeCurrent() {
    if (impl_->window)
        SDL_GL_MakeCurrent(impl_->window, impl_->glContext);
    else
        eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->eglContext);
}

void RenderContext::SwapBuffers() {
    if (impl_->window)
        SDL_GL_SwapWindow(impl_->window);
    else
        glFlush();
}

void RenderContext::Finish() { glFinish(); }

// Resizes the vector to width * height * 4 bytes and leaves this context's framebuffer bound for
// reading. The context must be current.
bool RenderContext::ReadPixels(std::vector<uint8_t>& rgba) const {
    int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return false;
    rgba.resize(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->framebuffer);
    // A window's frame lies in the back buffer until the swap, whose contents are undefined
    // afterwards, hence the call before SwapBuffers. The offscreen framebuffer already reads from
    // its colour attachment.
    if (!impl_->framebuffer) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom-up; pictures are stored top-down.
    size_t row = size_t(w) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends towards the middle: with h = 5 rows 0 and 4, then 1 and 3, change
    // places and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(h - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

bool RenderContext::SavePng(const std::string& path) const {
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error("Cannot read the frame for " + path);
        return false;
    }
    // A frame is opaque; keep PNG viewers from showing blended alpha as holes.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return WritePng(path, Width(), Height(), rgba);
}

// The pointer is borrowed: the window is destroyed with this context.
SDL_Window* RenderContext::NativeWindow() const { return impl_->window; }

const std::string& RenderContext::DeviceName() const { return impl_->deviceName; }

unsigned RenderContext::FramebufferId() const { return impl_->framebuffer; }

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The size check comes first so that the encoder cannot read past the end of a short buffer.
    // The casts widen before multiplying, which keeps large pictures from overflowing int.
    if (rgba.size() < size_t(width) * size_t(height) * 4 ||
        !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Cannot write the picture " + path);
        return false;
    }
    return true;
}

}  // namespace kh
