#pragma once
// One triangle hierarchy per shared TriangleMesh, however many colliders use it: a
// village of identical houses builds its collision data once.
#include <memory>
#include <unordered_map>

class btBvhTriangleMeshShape;

namespace kh {
struct TriangleMesh;
}

namespace kh::detail {

class MeshShapeCache {
public:
    // The shared shape for `mesh` (unscaled); the result keeps it and its data alive.
    std::shared_ptr<btBvhTriangleMeshShape> Get(const std::shared_ptr<const TriangleMesh>& mesh);

private:
    std::unordered_map<const TriangleMesh*, std::weak_ptr<btBvhTriangleMeshShape>> shapes_;
};

}  // namespace kh::detail
