/*
 * Builds Bullet triangle shapes directly over a mesh's own arrays and remembers them weakly, so a
 * shape lasts while some caller holds it and is rebuilt on the next request after that.
 */
#include "platform/physics/detail/MeshShapeCache.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/MeshCollider.h"

namespace kh::detail {
namespace {

// The Bullet shape together with the index array and the mesh data it reads from.
struct MeshShapeData {
    // Declared first so that it is destroyed last: the shape reads the triangle array, which reads
    // these vertices and indices in place.
    std::shared_ptr<const TriangleMesh> mesh;
    btTriangleIndexVertexArray triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;

    explicit MeshShapeData(std::shared_ptr<const TriangleMesh> m) : mesh(std::move(m)) {
        btIndexedMesh part;
        part.m_numTriangles = int(mesh->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = int(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
        part.m_vertexStride = sizeof(Vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        triangles.addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(&triangles, true, true);
    }
};

}  // namespace

std::shared_ptr<btBvhTriangleMeshShape> MeshShapeCache::Get(const std::shared_ptr<const TriangleMesh>& mesh) {
    auto& slot = shapes_[mesh.get()];
    // A live shape keeps its mesh alive, so the address used as key cannot meanwhile belong to
    // another mesh.
    if (auto shape = slot.lock()) return shape;
    auto data = std::make_shared<MeshShapeData>(mesh);
    std::shared_ptr<btBvhTriangleMeshShape> shape(data, data->shape.get());
    slot = shape;
    return shape;
}

}  // namespace kh::detail
