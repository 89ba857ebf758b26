#pragma once
// Triangle mesh: positions, normals, texture coordinates and vertex colours, split
// into sub-meshes that each take one material of a MeshRenderer. A mesh is an
// immutable shared asset (std::shared_ptr<const Mesh>): build it with MeshBuilder or
// the Primitives factories. Its GPU copy is made on first draw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/render/detail/GpuSlots.h"

namespace kh {

struct MeshVertex {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    Vec2 uv;
    uint32_t color = 0xFFFFFFFFu;  // RGBA8, red in the low byte
};

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

uint32_t PackColor(Color c);

class Mesh {
public:
    // `subMeshes` empty: one sub-mesh over all indices.
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    int SubMeshCount() const { return int(subMeshes_.size()); }
    int TriangleCount() const { return int(indices_.size() / 3); }
    const Bounds& LocalBounds() const { return bounds_; }

    // Renderer use: the GPU copy, made on demand.
    detail::GpuMeshSlot& Gpu() const { return gpu_; }

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    mutable detail::GpuMeshSlot gpu_;
};

}  // namespace kh
