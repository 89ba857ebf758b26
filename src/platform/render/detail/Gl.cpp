/*
 * Keeps track of the GL context, builds shader programs and puts off deleting GPU names until
 * FlushDeletes. ContextCreated raises a generation number, and each slot carries the number it was
 * filled under. Releasing a slot queues its names only if that number belongs to the living
 * context; otherwise they are just forgotten. The shared state sits in function-local statics, so
 * it is built on first use whatever the order of static initialisation.
 */
#include "platform/render/detail/Gl.h"

#include <set>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/detail/GpuSlots.h"
#include "platform/render/detail/ProgramSources.h"

namespace kh::detail {

namespace {

// One list per kind, because GL numbers each kind separately: buffer 5 and texture 5 can both
// exist.
struct DeleteQueue {
    std::vector<GLuint> buffers, arrays, textures, framebuffers, renderbuffers;
};

uint64_t& Generation() {
    static uint64_t g = 0;
    return g;
}
bool& Alive() {
    static bool a = false;
    return a;
}
int& MaxSize() {
    static int m = 0;
    return m;
}
bool& MaxSizeOverridden() {
    static bool o = false;
    return o;
}
int QueryMaxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}
DeleteQueue& Queue() {
    static DeleteQueue q;
    return q;
}
// Generation 0 marks a slot that was never filled. An older number must not pass, since the same
// name may now mean another object in the new context.
bool Live(uint64_t generation) { return Alive() && generation != 0 && generation == Generation(); }

// Zeroes the caller's name as well, so releasing twice queues it once.
void Push(std::vector<GLuint>& list, unsigned& name) {
    if (name) list.push_back(name);
    name = 0;
}

bool& ShaderFault() {
    static bool f = false;
    return f;
}

GLuint Compile(const char* name, GLenum kind, const std::string& body, const std::string& defines) {
    // GLSL wants the version line before everything else, and the defines must precede the body
    // that tests them.
    std::string src = std::string(VersionLine(!epoxy_is_desktop_gl())) + defines +
                      (ShaderFault() ? "#error a shader fault asked for by a test\n" : "") + body;
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(s, sizeof text - 1, nullptr, text);
        Log::Error(std::string("Shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Gives 0 after the context is gone, although the counter keeps its value, so the next context
// still gets a fresh number.
uint64_t GpuGeneration() { return Alive() ? Generation() : 0; }

// The new context must already be current, because the size query calls GL.
void ContextCreated() {
    ++Generation();
    Alive() = true;
    // Names still queued from an earlier context mean nothing in this one.
    Queue() = {};
    if (!MaxSizeOverridden()) MaxSize() = QueryMaxTextureSize();
}

int MaxTextureSize() { return MaxSize(); }

void SetShaderFaultForTest(bool on) { ShaderFault() = on; }

void SetMaxTextureSizeForTest(int size) {
    MaxSizeOverridden() = size > 0;
    // A positive size pins the limit, even across new contexts. Otherwise the device is asked
    // again, or the limit becomes 0 (unknown) without a context.
    MaxSize() = size > 0 ? size : Alive() ? QueryMaxTextureSize() : 0;
}

int ClampTextureSize(int size, const char* what) {
    int limit = MaxSize();
    // An unknown limit lets every size through. With a limit of 2048, 4096 comes back as 2048 and
    // 1024 unchanged.
    if (limit <= 0 || size <= limit) return size;
    static std::set<std::string> told;
    if (told.insert(what).second)
        Log::Warning(std::string("The ") + what + " asks for " + std::to_string(size) + " pixels; the device draws at most " +
                     std::to_string(limit) + ", so it gets " + std::to_string(limit));
    return limit;
}

void ContextDestroyed() {
    Alive() = false;
    Queue() = {};
}

// Needs the context current, since this is where the queued names reach GL.
void FlushDeletes() {
    DeleteQueue& q = Queue();
    if (!q.buffers.empty()) glDeleteBuffers(GLsizei(q.buffers.size()), q.buffers.data());
    if (!q.arrays.empty()) glDeleteVertexArrays(GLsizei(q.arrays.size()), q.arrays.data());
    if (!q.textures.empty()) glDeleteTextures(GLsizei(q.textures.size()), q.textures.data());
    if (!q.framebuffers.empty()) glDeleteFramebuffers(GLsizei(q.framebuffers.size()), q.framebuffers.data());
    if (!q.renderbuffers.empty()) glDeleteRenderbuffers(GLsizei(q.renderbuffers.size()), q.renderbuffers.data());
    // Emptied after deletion, because GL may hand the same numbers out again and a second pass
    // would delete the new objects.
    q.buffers.clear();
    q.arrays.clear();
    q.textures.clear();
    q.framebuffers.clear();
    q.renderbuffers.clear();
}

void Release(GpuMeshSlot& slot) {
    if (Live(slot.generation)) {
        Push(Queue().arrays, slot.vao);
        Push(Queue().buffers, slot.vbo);
        Push(Queue().buffers, slot.ibo);
    }
    // Cleared even when nothing was queued, so the slot reads as absent.
    slot = {};
}

void Release(GpuTextureSlot& slot) {
    if (Live(slot.generation)) Push(Queue().textures, slot.texture);
    slot = {};
}

void Release(GpuTargetSlot& slot) {
    if (Live(slot.generation)) {
        Push(Queue().framebuffers, slot.framebuffer);
        Push(Queue().textures, slot.color);
        Push(Queue().renderbuffers, slot.depth);
    }
    slot = {};
}

// This slot releases itself. It cannot be copied, so no two slots queue the same buffer.
GpuBufferSlot::~GpuBufferSlot() {
    if (Live(generation)) Push(Queue().buffers, buffer);
}

GLuint BuildProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
                    const std::string& defines) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader attached to a program is only marked here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(p, sizeof text - 1, nullptr, text);
        Log::Error(std::string("Shader ") + name + " does not link: " + text);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

int& DrawCallCounter() {
    static int n = 0;
    return n;
}

}  // namespace kh::detail
