#include "scenes/KitMesh.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace kh {

MeshBuilder& KitMesh::For(MaterialRef material) {
    for (Part& p : parts_)
        if (p.material == material) return p.builder;
    parts_.push_back({material, {}});
    return parts_.back().builder;
}

void KitMesh::Quad(MaterialRef material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, bool unitUv) {
    MeshBuilder& m = For(material);
    const Vec3 n = Cross(b - a, d - a).Normalized();
    const Vec3 across = (b - a).Normalized(), up = (d - a).Normalized();
    const float width = (b - a).Length(), height = (d - a).Length();
    const uint32_t packed = PackColor(color);
    uint32_t idx[4];
    const Vec3 corners[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        Vec3 rel = corners[i] - a;
        Vec2 uv{Dot(rel, across), Dot(rel, up)};
        // Seen from the front, b - a runs to the viewer's left (the view keeps the game's
        // left-handed axes), so a picture's u runs from b to a to read the right way round.
        if (unitUv) uv = {width > 0 ? 1 - uv.x / width : 0, height > 0 ? uv.y / height : 0};
        idx[i] = m.AddVertex({corners[i], n, uv, packed});
    }
    m.AddFacingTriangle(idx[0], idx[1], idx[2]);
    m.AddFacingTriangle(idx[0], idx[2], idx[3]);
}

void KitMesh::Triangle(MaterialRef material, Vec3 a, Vec3 b, Vec3 c, Color color) {
    MeshBuilder& m = For(material);
    const Vec3 n = Cross(b - a, c - a).Normalized();
    const Vec3 across = (b - a).Normalized(), up = Cross(n, across);
    const uint32_t packed = PackColor(color);
    uint32_t idx[3];
    const Vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        Vec3 rel = corners[i] - a;
        idx[i] = m.AddVertex({corners[i], n, {Dot(rel, across), Dot(rel, up)}, packed});
    }
    m.AddFacingTriangle(idx[0], idx[1], idx[2]);
}

void KitMesh::Box(MaterialRef material, Vec3 centre, Vec3 size, Color color, Vec3 euler) {
    const Quat turn = Quat::Euler(euler);
    const Vec3 h = size / 2;
    auto at = [&](float x, float y, float z) { return centre + turn * Vec3{x * h.x, y * h.y, z * h.z}; };
    // Each face from its lower left corner as seen from outside, so metres run right and up.
    Quad(material, at(-1, -1, 1), at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1), color);      // +z
    Quad(material, at(1, -1, -1), at(-1, -1, -1), at(-1, 1, -1), at(1, 1, -1), color);  // -z
    Quad(material, at(1, -1, 1), at(1, -1, -1), at(1, 1, -1), at(1, 1, 1), color);      // +x
    Quad(material, at(-1, -1, -1), at(-1, -1, 1), at(-1, 1, 1), at(-1, 1, -1), color);  // -x
    Quad(material, at(-1, 1, 1), at(1, 1, 1), at(1, 1, -1), at(-1, 1, -1), color);      // +y
    Quad(material, at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1), color);  // -y
}

void KitMesh::Cylinder(MaterialRef material, Vec3 base, float radius, float height, int segments, Color color,
                       Vec3 euler) {
    const Quat turn = Quat::Euler(euler);
    const Vec3 centre = base + turn * Vec3{0, height / 2, 0};
    For(material).Add(*Primitives::Cylinder(radius, height, segments), Mat4::TRS(centre, turn, {1, 1, 1}), color);
}

void KitMesh::Cone(MaterialRef material, Vec3 base, float radius, float height, int segments, Color color) {
    For(material).Add(*Primitives::Cone(radius, height, segments), Mat4::TRS(base + Vec3{0, height / 2, 0}, {}, {1, 1, 1}),
                      color);
}

void KitMesh::Sphere(MaterialRef material, Vec3 centre, Vec3 radii, int segments, Color color) {
    For(material).Add(*Primitives::Sphere(1, segments, segments / 2 + 1), Mat4::TRS(centre, {}, radii), color);
}

void KitMesh::Add(MaterialRef material, const Mesh& mesh, const Mat4& transform, Color color) {
    For(material).Add(mesh, transform, color);
}

void KitMesh::Add(const KitModel& model, const Mat4& transform) {
    const Mesh& mesh = *model.mesh;
    const Vec3 origin = transform.TransformPoint({0, 0, 0});
    for (size_t s = 0; s < mesh.SubMeshes().size() && s < model.materials.size(); ++s) {
        MeshBuilder& m = For(model.materials[s]);
        const SubMesh& sub = mesh.SubMeshes()[s];
        uint32_t corner[3];
        for (uint32_t i = 0; i < sub.indexCount; ++i) {
            MeshVertex v = mesh.Vertices()[mesh.Indices()[sub.firstIndex + i]];
            v.position = transform.TransformPoint(v.position);
            v.normal = (transform.TransformPoint(v.normal) - origin).Normalized();
            corner[i % 3] = m.AddVertex(v);
            if (i % 3 == 2) m.AddTriangle(corner[0], corner[1], corner[2]);
        }
    }
}

KitModel KitMesh::Build(const std::string& name) const {
    KitModel model;
    MeshBuilder all;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (i > 0) all.NextSubMesh();
        all.Add(*parts_[i].builder.Build(name), Mat4::TRS({}, {}, {1, 1, 1}));
        model.materials.push_back(parts_[i].material);
    }
    model.mesh = all.Build(name);
    return model;
}

}  // namespace kh
