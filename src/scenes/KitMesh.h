#pragma once
// A model of the village's art kit: parts (boxes, quads, cylinders) painted with a
// vertex colour and grouped by material, merged into one mesh with one sub-mesh per
// material. Textured parts get texture coordinates in metres along their faces, so a
// material's texture scale says how many metres one repeat covers, whatever the size.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/render/MeshBuilder.h"

namespace kh {

class Material;
class Mesh;

// What a kit builder returns: the mesh and its materials, one per sub-mesh, and a
// cheaper stand-in for far away without the small parts (none when it has none).
struct KitModel {
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    std::shared_ptr<const Mesh> farMesh;
};

class KitMesh {
public:
    using MaterialRef = const std::shared_ptr<Material>&;

    // A box centred at `centre`, turned by `euler` (degrees) about its centre.
    void Box(MaterialRef material, Vec3 centre, Vec3 size, Color color, Vec3 euler = {});
    // A flat quad a-b-c-d facing cross(b - a, d - a). `unitUv` maps it to 0..1 (signs,
    // pictures) instead of metres.
    void Quad(MaterialRef material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, bool unitUv = false);
    void Triangle(MaterialRef material, Vec3 a, Vec3 b, Vec3 c, Color color);
    // A vertical cylinder standing on `base` (or turned by `euler` about its base).
    void Cylinder(MaterialRef material, Vec3 base, float radius, float height, int segments, Color color,
                  Vec3 euler = {});
    void Cone(MaterialRef material, Vec3 base, float radius, float height, int segments, Color color);
    void Sphere(MaterialRef material, Vec3 centre, Vec3 radii, int segments, Color color);
    // Any mesh placed with a transform.
    void Add(MaterialRef material, const Mesh& mesh, const Mat4& transform, Color color);
    // A whole kit model placed with a transform, each sub-mesh joining its material's part.
    void Add(const KitModel& model, const Mat4& transform);

    // Parts added while detail is on (window frames, pickets, logs) are left out of the
    // far mesh: nobody sees them beyond a few dozen metres.
    void SetDetail(bool on) { detail_ = on; }

    bool Empty() const { return parts_.empty(); }
    KitModel Build(const std::string& name) const;

private:
    struct Part {
        std::shared_ptr<Material> material;
        MeshBuilder near, far;
    };
    Part& For(MaterialRef material);
    // Runs `emit` into the near mesh and, unless detail is on, into the far one.
    template <class F>
    void Emit(MaterialRef material, const F& emit) {
        Part& p = For(material);
        emit(p.near);
        if (!detail_) emit(p.far);
        hasDetail_ = hasDetail_ || detail_;
    }

    std::vector<Part> parts_;
    bool detail_ = false;
    bool hasDetail_ = false;
};

}  // namespace kh
