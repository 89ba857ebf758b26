#pragma once
// Builds meshes in code: triangles, quads, and whole other meshes placed with a
// transform and painted with a vertex colour, so that a house, a fence or a car made
// of many boxes is one mesh and one draw.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace kh {

class MeshBuilder {
public:
    // Starts a new sub-mesh (the next material slot); the first one exists already.
    void NextSubMesh();
    // Appends `mesh` transformed by `transform`; its vertex colours are multiplied by `tint`.
    void Add(const Mesh& mesh, const Mat4& transform, Color tint = Color::White());
    // Appends a primitive, e.g. builder.Add(*Primitives::Box({1, 2, 1}), ...).
    uint32_t AddVertex(const MeshVertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Like AddTriangle, but ordered so that the face points where its vertex normals do.
    void AddFacingTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Flat quad a-b-c-d; its normal is cross(b - a, d - a).
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color = Color::White());

    bool Empty() const { return indices_.empty(); }
    const MeshVertex& Vertex(uint32_t index) const { return vertices_[index]; }
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_{SubMesh{}};
};

}  // namespace kh
