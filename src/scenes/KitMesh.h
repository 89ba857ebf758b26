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

// What a kit builder returns: the mesh and its materials, one per sub-mesh.
struct KitModel {
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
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

    bool Empty() const { return parts_.empty(); }
    KitModel Build(const std::string& name) const;

private:
    MeshBuilder& For(MaterialRef material);

    struct Part {
        std::shared_ptr<Material> material;
        MeshBuilder builder;
    };
    std::vector<Part> parts_;
};

}  // namespace kh
