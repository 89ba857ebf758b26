/*
 * Packs vertex colours and sets up a mesh's sub-meshes and bounds; the destructor releases its GPU
 * slot.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace kh {

uint32_t PackColor(Color c) {
    // Clamping keeps each channel within its byte; adding 0.5 rounds to nearest, so 0.5 becomes
    // 128.
    auto b = [](float v) { return uint32_t(Clamp01(v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)),
      subMeshes_(std::move(subMeshes)) {
    // Reads the member, since the `indices` parameter has been moved from.
    if (subMeshes_.empty()) subMeshes_.push_back({0, uint32_t(indices_.size())});
    for (const auto& v : vertices_) bounds_.Encapsulate(v.position);
}

Mesh::~Mesh() { detail::Release(gpu_); }

}  // namespace kh
