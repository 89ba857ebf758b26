#pragma once
// GPU copies held by meshes, textures and render targets. Plain numbers so that the
// public headers need no GL; a copy made under an older context reads as absent.
#include <cstdint>

namespace kh::detail {

struct GpuMeshSlot {
    unsigned vao = 0, vbo = 0, ibo = 0;
    uint64_t generation = 0;
};

struct GpuTextureSlot {
    unsigned texture = 0;
    uint64_t generation = 0;
};

struct GpuTargetSlot {
    unsigned framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    uint64_t generation = 0;
};

// Defined next to the GL code: queue the names for deletion on the render thread.
void Release(GpuMeshSlot& slot);
void Release(GpuTextureSlot& slot);
void Release(GpuTargetSlot& slot);

}  // namespace kh::detail

namespace kh::detail {

// A vertex buffer filled once (terrain trees and grass).
struct GpuBufferSlot {
    unsigned buffer = 0;
    uint64_t generation = 0;
    GpuBufferSlot() = default;
    GpuBufferSlot(const GpuBufferSlot&) = delete;
    GpuBufferSlot& operator=(const GpuBufferSlot&) = delete;
    ~GpuBufferSlot();
};

}  // namespace kh::detail
