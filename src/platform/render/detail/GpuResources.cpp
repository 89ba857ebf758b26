/*
 * Creates the GL objects behind meshes, textures and render targets when first asked, then returns
 * the cached names. A slot whose generation differs from the current one is wiped and filled
 * again, which brings everything back under a new context. The old names are dropped without
 * deletion because they belonged to the earlier context. StreamBuffer applies the same rule to
 * data that changes every pass: Begin, any number of Append calls, then Upload, after which Id()
 * and the returned offsets go to BindInstanceRecords. All of this needs a current context.
 */
#include "platform/render/detail/GpuResources.h"

#include <cstring>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/InstanceRecord.h"

namespace kh::detail {

GLuint EnsureMesh(const Mesh& mesh) {
    GpuMeshSlot& slot = mesh.Gpu();
    uint64_t gen = GpuGeneration();
    // The cached path binds nothing, while the building path leaves the new vertex array bound, so
    // callers cannot rely on the binding.
    if (slot.generation == gen && slot.vao) return slot.vao;
    slot = {};
    slot.generation = gen;
    glGenVertexArrays(1, &slot.vao);
    glGenBuffers(1, &slot.vbo);
    glGenBuffers(1, &slot.ibo);
    // Bound before the rest, because the vertex array records the index buffer and the attribute
    // setup that follow.
    glBindVertexArray(slot.vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices().size() * sizeof(MeshVertex)), mesh.Vertices().data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // Divisor 1 moves these attributes on once per instance instead of once per vertex. They have
    // no pointers yet: BindInstanceRecords must set them before a draw.
    for (GLuint a = 4; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    return slot.vao;
}

// The pointers are stored in the vertex array bound at the time, so the mesh's must be bound
// first. They also capture the buffer bound to GL_ARRAY_BUFFER, hence the bind on the first line.
void BindInstanceRecords(GLuint buffer, size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceRecord);
    // Three groups of four floats sit at bytes 0, 16 and 32, followed by four colour bytes at 48.
    // A change to InstanceRecord's layout has to be matched here.
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + 16 * i));
    glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offset + 48));
}

namespace {

// Every `step`-th pixel of each row and column: textures are made by code at sizes
// chosen for desktops, so a smaller device gets a coarser copy, not a missing one.
std::vector<uint8_t> Shrunk(const Texture& texture, int width, int height) {
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Scaling before dividing keeps the index inside the source: from 4096 down to 2048, x
            // = 2047 reads column 4094.
            size_t sx = size_t(x) * size_t(texture.Width()) / size_t(width);
            size_t sy = size_t(y) * size_t(texture.Height()) / size_t(height);
            std::memcpy(&out[(size_t(y) * size_t(width) + size_t(x)) * 4],
                        &texture.Pixels()[(sy * size_t(texture.Width()) + sx) * 4], 4);
        }
    return out;
}

}  // namespace

GLuint EnsureTexture(const Texture& texture) {
    GpuTextureSlot& slot = texture.Gpu();
    uint64_t gen = GpuGeneration();
    if (slot.generation == gen && slot.texture) return slot.texture;
    slot = {};
    slot.generation = gen;
    glGenTextures(1, &slot.texture);
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    // Rows are packed without padding. This is context state and stays set for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Each side is limited on its own, so 4096 x 1024 may become 2048 x 1024. Texture coordinates
    // still span the whole picture.
    int width = ClampTextureSize(texture.Width(), "texture"), height = ClampTextureSize(texture.Height(), "texture");
    if (width == texture.Width() && height == texture.Height()) {
        // Pixels() runs the generator of a deferred picture here if nobody has asked for it
        // before.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
    } else {
        std::vector<uint8_t> shrunk = Shrunk(texture, width, height);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, shrunk.data());
    }
    // The minifying filters below read mip levels; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.Smooth() ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.Smooth() ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return slot.texture;
}

GLuint EnsureTarget(const RenderTexture& target) {
    GpuTargetSlot& slot = target.Gpu();
    uint64_t gen = GpuGeneration();
    if (slot.generation == gen && slot.framebuffer) return slot.framebuffer;
    slot = {};
    slot.generation = gen;
    // The slot keeps the size really allocated, which can be smaller than the target's own Width()
    // and Height().
    slot.width = ClampTextureSize(target.Width(), "render target");
    slot.height = ClampTextureSize(target.Height(), "render target");
    glGenTextures(1, &slot.color);
    glBindTexture(GL_TEXTURE_2D, slot.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, slot.width, slot.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mip levels here, and GL's default minifying filter expects them, so this one
    // must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &slot.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, slot.width, slot.height);
    glGenFramebuffers(1, &slot.framebuffer);
    // A new framebuffer stays bound on return; a cached one is not bound at all.
    glBindFramebuffer(GL_FRAMEBUFFER, slot.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot.depth);
    return slot.framebuffer;
}

GLuint ColorTextureOf(const RenderTexture& target) {
    EnsureTarget(target);
    return target.Gpu().color;
}

// clear() keeps the vector's memory, so later passes seldom allocate.
void StreamBuffer::Begin() { staging_.clear(); }

// Returns an offset, not a pointer, so it stays valid when the vector grows and moves. Appending
// 104 bytes twice returns 0, then 104.
size_t StreamBuffer::Append(const void* data, size_t bytes) {
    size_t at = staging_.size();
    staging_.resize(at + bytes);
    std::memcpy(staging_.data() + at, data, bytes);
    return at;
}

void StreamBuffer::Upload() {
    uint64_t gen = GpuGeneration();
    if (generation_ != gen || !buffer_) {
        buffer_ = 0;
        capacity_ = 0;
        generation_ = gen;
        glGenBuffers(1, &buffer_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Doubling leaves room for growth: 1000 bytes reserve 2000, so a later pass of 1800 fits
    // without a larger buffer.
    if (staging_.size() > capacity_) capacity_ = staging_.size() * 2;
    // Fresh storage every pass (orphaning): no waiting for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    if (!staging_.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size()), staging_.data());
}

// Deletes at once instead of queueing, so the buffer's context must be current. Under another
// generation the name is only forgotten, and the next Upload makes a new buffer.
void StreamBuffer::Reset() {
    if (buffer_ && generation_ == GpuGeneration()) glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    capacity_ = 0;
}

}  // namespace kh::detail
