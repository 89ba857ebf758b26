/*
 * Checks a mesh's indices, then wraps its shared triangle shape in a scaled one for this collider.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/MeshShapeCache.h"
#include "platform/physics/detail/ShapeBuild.h"

namespace kh {

void MeshCollider::BuildShape(detail::ShapeBuild& out, Vec3 scale) const {
    // One index past the vertices rejects the whole mesh, since Bullet would read outside the
    // vertex array.
    bool usable = mesh && mesh->indices.size() >= 3 && mesh->indices.size() % 3 == 0 &&
                  std::all_of(mesh->indices.begin(), mesh->indices.end(),
                              [&](uint32_t i) { return i < mesh->vertices.size(); });
    if (!usable) {
        Log::Warning("MeshCollider on '" + GetObject().Path() +
                     "' has no usable triangles; it collides with nothing");
        return;
    }
    std::shared_ptr<btBvhTriangleMeshShape> shared = out.meshes->Get(mesh);
    out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(shared.get(), detail::ToBt(scale));
    // The scaled shape holds only a raw pointer to the shared one, so the build has to keep it
    // alive.
    out.keepAlive = shared;
}

}  // namespace kh
