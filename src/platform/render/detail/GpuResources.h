#pragma once
// Uploading meshes, textures and render targets on first use, and the per-frame
// stream of instance data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/detail/Gl.h"

namespace kh {
class Mesh;
class Texture;
class RenderTexture;
}  // namespace kh

namespace kh::detail {

// Vertex attributes 0..3 come from the mesh, 4..7 (matrix rows, tint) from an instance buffer.
GLuint EnsureMesh(const Mesh& mesh);
GLuint EnsureTexture(const Texture& texture);
// Framebuffer with a colour texture and a depth buffer; ColorTextureOf gives the picture.
GLuint EnsureTarget(const RenderTexture& target);
GLuint ColorTextureOf(const RenderTexture& target);

// Points attributes 4..7 at InstanceRecords starting at `offset` bytes in `buffer`.
void BindInstanceRecords(GLuint buffer, size_t offset);

// A growing GL buffer refilled every pass; Append returns the byte offset of the data.
class StreamBuffer {
public:
    void Begin();
    size_t Append(const void* data, size_t bytes);
    // Uploads everything appended since Begin.
    void Upload();

    GLuint Id() const { return buffer_; }
    void Reset();

private:
    GLuint buffer_ = 0;
    uint64_t generation_ = 0;
    size_t capacity_ = 0;
    std::vector<uint8_t> staging_;
};

}  // namespace kh::detail
