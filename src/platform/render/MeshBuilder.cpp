/*
 * Collects vertices and indices in growing arrays and copies them into a mesh on Build. Every
 * triangle goes through AddTriangle, which also extends the last sub-mesh, so geometry belongs to
 * whichever sub-mesh was current when it was added.
 */
#include "platform/render/MeshBuilder.h"

namespace kh {

namespace {
// Unpacks to 0..1, multiplies per channel and repacks; PackColor clamps, so a tint above 1
// saturates instead of spilling into the next channel.
uint32_t MultiplyColor(uint32_t packed, Color tint) {
    Color c{float(packed & 255) / 255.0f, float((packed >> 8) & 255) / 255.0f, float((packed >> 16) & 255) / 255.0f,
            float(packed >> 24) / 255.0f};
    return PackColor({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
}
}  // namespace

// Starts at the current end of the indices with a count of 0, so sub-mesh ranges follow one
// another without gaps.
void MeshBuilder::NextSubMesh() { subMeshes_.push_back({uint32_t(indices_.size()), 0}); }

uint32_t MeshBuilder::AddVertex(const MeshVertex& v) {
    vertices_.push_back(v);
    return uint32_t(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    subMeshes_.back().indexCount += 3;
}

// Compares the winding's normal with the sum of the vertex normals and swaps two corners if they
// oppose. The vertices must already be added; a zero dot product keeps the given order.
void MeshBuilder::AddFacingTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex &va = vertices_[a], &vb = vertices_[b], &vc = vertices_[c];
    Vec3 face = Cross(vb.position - va.position, vc.position - va.position);
    if (Dot(face, va.normal + vb.normal + vc.normal) < 0)
        AddTriangle(a, c, b);
    else
        AddTriangle(a, b, c);
}

void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Vec3 n = Cross(b - a, d - a).Normalized();
    uint32_t col = PackColor(color);
    uint32_t i0 = AddVertex({a, n, {0, 0}, col});
    uint32_t i1 = AddVertex({b, n, {1, 0}, col});
    uint32_t i2 = AddVertex({c, n, {1, 1}, col});
    uint32_t i3 = AddVertex({d, n, {0, 1}, col});
    // Split along the a-c diagonal, with both triangles wound the same way as the normal.
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
}

void MeshBuilder::Add(const Mesh& mesh, const Mat4& transform, Color tint) {
    // The source mesh counts its indices from 0, so they are shifted past the vertices already
    // here.
    uint32_t base = uint32_t(vertices_.size());
    // Normals go through the inverse transpose so that stretched boxes stay lit right.
    Mat4 normalMatrix = transform.Inverse();
    for (const auto& v : mesh.Vertices()) {
        MeshVertex out = v;
        out.position = transform.TransformPoint(v.position);
        // The inverse is read with row and column swapped, which transposes it. Stretching x by 2
        // therefore halves a normal's x before it is normalised.
        Vec3 n{normalMatrix.at(0, 0) * v.normal.x + normalMatrix.at(1, 0) * v.normal.y + normalMatrix.at(2, 0) * v.normal.z,
               normalMatrix.at(0, 1) * v.normal.x + normalMatrix.at(1, 1) * v.normal.y + normalMatrix.at(2, 1) * v.normal.z,
               normalMatrix.at(0, 2) * v.normal.x + normalMatrix.at(1, 2) * v.normal.y + normalMatrix.at(2, 2) * v.normal.z};
        out.normal = n.Normalized();
        out.color = MultiplyColor(v.color, tint);
        vertices_.push_back(out);
    }
    // A mirroring transform flips the winding; keep faces pointing outwards.
    Vec3 x = transform.TransformDirection({1, 0, 0}), y = transform.TransformDirection({0, 1, 0}),
         z = transform.TransformDirection({0, 0, 1});
    // The sign of the triple product shows handedness: scaling by (-1, 1, 1) gives -1, so two
    // corners of each triangle are swapped.
    bool mirrored = Dot(Cross(x, y), z) < 0;
    const auto& idx = mesh.Indices();
    // All triangles join the current sub-mesh, whatever sub-meshes the source had; a trailing
    // incomplete triple is dropped.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (mirrored)
            AddTriangle(base + idx[i], base + idx[i + 2], base + idx[i + 1]);
        else
            AddTriangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
    }
}

// Copies the arrays, so the builder can go on being extended and built again.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    std::vector<SubMesh> subs = subMeshes_;
    return std::make_shared<Mesh>(std::move(name), vertices_, indices_, std::move(subs));
}

}  // namespace kh
