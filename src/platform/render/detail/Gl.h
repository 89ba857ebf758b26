#pragma once
// Internal to the renderer: GL entry points, shader programs and the lifetime of GPU
// objects. Shaders are written once in the common subset of GLSL 3.30 core and GLSL
// ES 3.00; the version line is prepended per target.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace kh::detail {

// Rises each time a context is made current for the first time; 0 = no context.
uint64_t GpuGeneration();
void ContextCreated();
void ContextDestroyed();
// GL_MAX_TEXTURE_SIZE of the current context (0 before one exists). ES 3.0 promises only
// 2048; desktop drivers give more, so nothing may assume a size above that fits.
int MaxTextureSize();
// Pretends the device allows only `size` pixels (0: ask the device again).
void SetMaxTextureSizeForTest(int size);
// `size` or the device's maximum, whichever is smaller; a shrink is logged once per `what`.
int ClampTextureSize(int size, const char* what);
// Deletes the GPU names queued by objects that died since the last call.
void FlushDeletes();

// While on, every shader fails to compile (the failure paths' tests).
void SetShaderFaultForTest(bool on);

// Compiles and links; logs the GL error text and returns 0 on failure.
// `defines` ("#define SHADOWS\n"...) goes right after the version line.
GLuint BuildProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
                    const std::string& defines = "");

// Draw calls issued since the counter was last reset.
int& DrawCallCounter();
inline void CountDraw() { ++DrawCallCounter(); }

}  // namespace kh::detail
