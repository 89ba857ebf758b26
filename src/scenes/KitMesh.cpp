/*
 * Collects shapes by material and merges them into one mesh for close up and, where it pays, a
 * simpler one for far away. The shape methods go through Emit(), which writes the same geometry to
 * a part's near builder and, with detail off, to its far builder. SetDetail() therefore affects
 * only what is added after it. Build() then joins the parts in the order their materials were
 * first used, and a finished model can be added to another KitMesh.
 */
#include "scenes/KitMesh.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace kh {

// Finds the part by the material's identity, not its name or look. The reference holds only until
// a new material is added, since growing parts_ may move its elements.
KitMesh::Part& KitMesh::For(MaterialRef material) {
    for (Part& p : parts_)
        if (p.material == material) return p;
    parts_.push_back({material, {}, {}});
    return parts_.back();
}

void KitMesh::Quad(MaterialRef material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, bool unitUv) {
    Emit(material, [&](MeshBuilder& m) {
    // The normal comes from a, b and d alone, so c has to lie in their plane. Coordinates are
    // distances along the two edges from a: on a 3 x 2 m rectangle c gets (3, 2), or (0, 1) with
    // unitUv.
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
    });
}

void KitMesh::Triangle(MaterialRef material, Vec3 a, Vec3 b, Vec3 c, Color color) {
    Emit(material, [&](MeshBuilder& m) {
    const Vec3 n = Cross(b - a, c - a).Normalized();
    // `up` is square to a-b within the plane, not the edge a-c, so the texture is not skewed on a
    // slanted gable.
    const Vec3 across = (b - a).Normalized(), up = Cross(n, across);
    const uint32_t packed = PackColor(color);
    uint32_t idx[3];
    const Vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        Vec3 rel = corners[i] - a;
        idx[i] = m.AddVertex({corners[i], n, {Dot(rel, across), Dot(rel, up)}, packed});
    }
    m.AddFacingTriangle(idx[0], idx[1], idx[2]);
    });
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
    // The primitive is centred on its middle, so the middle is moved half the height along the
    // turned axis. That keeps the foot on `base`: a 2 m post laid flat has its middle 1 m to the
    // side.
    const Vec3 centre = base + turn * Vec3{0, height / 2, 0};
    Add(material, *Primitives::Cylinder(radius, height, segments), Mat4::TRS(centre, turn, {1, 1, 1}), color);
}

void KitMesh::Cone(MaterialRef material, Vec3 base, float radius, float height, int segments, Color color) {
    Add(material, *Primitives::Cone(radius, height, segments), Mat4::TRS(base + Vec3{0, height / 2, 0}, {}, {1, 1, 1}),
        color);
}

void KitMesh::Sphere(MaterialRef material, Vec3 centre, Vec3 radii, int segments, Color color) {
    // A sphere of radius 1 scaled by `radii`, so unequal radii give an egg or a flat disc.
    Add(material, *Primitives::Sphere(1, segments, segments / 2 + 1), Mat4::TRS(centre, {}, radii), color);
}

void KitMesh::Add(MaterialRef material, const Mesh& mesh, const Mat4& transform, Color color) {
    Emit(material, [&](MeshBuilder& m) { m.Add(mesh, transform, color); });
}

void KitMesh::Add(const KitModel& model, const Mat4& transform) {
    const Vec3 origin = transform.TransformPoint({0, 0, 0});
    // Appends the triangles of one sub-mesh of `mesh`, transformed.
    auto append = [&](MeshBuilder& m, const Mesh& mesh, size_t s) {
        if (s >= mesh.SubMeshes().size()) return;
        const SubMesh& sub = mesh.SubMeshes()[s];
        uint32_t corner[3];
        for (uint32_t i = 0; i < sub.indexCount; ++i) {
            MeshVertex v = mesh.Vertices()[mesh.Indices()[sub.firstIndex + i]];
            v.position = transform.TransformPoint(v.position);
            // Subtracting the transformed origin cancels the translation, which must not bend a
            // direction; normalizing then removes an even scale.
            v.normal = (transform.TransformPoint(v.normal) - origin).Normalized();
            corner[i % 3] = m.AddVertex(v);
            if (i % 3 == 2) m.AddTriangle(corner[0], corner[1], corner[2]);
        }
    };
    // A model with no far mesh gives its full mesh to the far side too, or it would vanish from
    // the far view of the whole.
    const Mesh& far = model.farMesh ? *model.farMesh : *model.mesh;
    for (size_t s = 0; s < model.materials.size(); ++s) {
        Part& p = For(model.materials[s]);
        append(p.near, *model.mesh, s);
        if (!detail_) append(p.far, far, s);
    }
    hasDetail_ = hasDetail_ || detail_ || model.farMesh;
}

KitModel KitMesh::Build(const std::string& name) const {
    KitModel model;
    MeshBuilder near, far;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (i > 0) {
            // Both builders step on together, even when a part has nothing in the far mesh.
            // Sub-mesh i thus belongs to materials[i] in either mesh, which Add() relies on.
            near.NextSubMesh();
            far.NextSubMesh();
        }
        near.Add(*parts_[i].near.Build(name), Mat4::TRS({}, {}, {1, 1, 1}));
        if (!parts_[i].far.Empty()) far.Add(*parts_[i].far.Build(name), Mat4::TRS({}, {}, {1, 1, 1}));
        model.materials.push_back(parts_[i].material);
    }
    model.mesh = near.Build(name);
    // Without detail the far mesh would only repeat the near one, and with nothing but detail it
    // would be empty; in both cases farMesh stays null.
    if (hasDetail_ && !far.Empty()) model.farMesh = far.Build(name + "Far");
    return model;
}

}  // namespace kh
