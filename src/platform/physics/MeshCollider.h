#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace kh {

// Immutable triangles in an object's frame, shared by every collider that uses them.
// A face is front-facing where cross(b - a, c - a) points; rays hit front faces only.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// Static triangle geometry (buildings, fences). Under a Rigidbody it follows the body but
// only queries, triggers and the character mover meet it: moving bodies are made of
// boxes, spheres and capsules.
class MeshCollider : public Collider {
public:
    KH_COMPONENT(MeshCollider)
    std::shared_ptr<const TriangleMesh> mesh;

    void BuildShape(detail::ShapeBuild& out, Vec3 scale) const override;
};

}  // namespace kh
