#include "platform/physics/Physics.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/SceneQueries.h"

namespace kh {
namespace {

// How far above the drop point the downward cast starts (a kerb or a low step in front
// of the player), and reaches as far below it.
constexpr float kDropReach = 1.0f;
// A dropped thing starts this far above the ground, so that it never starts in contact.
constexpr float kDropGap = 0.02f;

detail::BulletScene* CurrentScene() {
    World* w = World::Current();
    PhysicsWorld* p = w ? PhysicsWorld::Of(*w) : nullptr;
    if (!p) return nullptr;
    p->Scene().Sync();
    return &p->Scene();
}

// The collider's shape as placed for an object pose: the one in the world when it takes
// part, else built from its fields for this test.
struct PlacedShape {
    detail::ShapeBuild temporary;
    const btCollisionShape* shape = nullptr;
    btTransform pose;

    PlacedShape(detail::BulletScene& scene, const Collider& c, Vec3 position, Quat rotation) {
        btTransform objectPose = detail::Pose(position, rotation);
        const detail::ColliderEntry* e = const_cast<Collider&>(c).Registration().entry;
        if (e && e->joined && e->build.shape) {
            shape = e->build.shape.get();
            pose = detail::BulletScene::ShapePose(e->build, objectPose);
            return;
        }
        temporary.meshes = &scene.Meshes();
        c.BuildShape(temporary, c.GetObject().LossyScale());
        shape = temporary.shape.get();
        pose = detail::BulletScene::ShapePose(temporary, objectPose);
    }
};

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    detail::BulletScene* scene = CurrentScene();
    if (!scene) return false;
    const detail::RayCache::Ray ray{origin, direction, maxDistance, layerMask};
    const uint64_t generation = scene->QueryGeneration();
    bool found = false;
    if (scene->Rays().Find(ray, generation, found, hit)) return found;
    detail::SceneQueries::RayFilter filter;
    filter.layerMask = layerMask;
    found = detail::SceneQueries::Raycast(*scene, origin, direction, maxDistance, filter, hit);
    scene->Rays().Store(ray, generation, found, hit);
    return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask);
    return out;
}

void Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask) {
    out.clear();
    if (detail::BulletScene* scene = CurrentScene())
        detail::SceneQueries::OverlapSphere(*scene, center, radius, layerMask, out);
}

bool Physics::ComputePenetration(const Collider& a, Vec3 positionA, Quat rotationA, const Collider& b,
                                 Vec3 positionB, Quat rotationB, Vec3& direction, float& distance) {
    direction = {};
    distance = 0;
    detail::BulletScene* scene = CurrentScene();
    if (!scene) return false;
    PlacedShape sa(*scene, a, positionA, rotationA);
    PlacedShape sb(*scene, b, positionB, rotationB);
    if (!sa.shape || !sb.shape) return false;
    auto contact = detail::SceneQueries::ClosestContact(*scene, *sa.shape, sa.pose, *sb.shape, sb.pose);
    if (!contact.found || contact.distance >= -detail::kOverlapSlop) return false;
    direction = detail::FromBt(contact.normal.normalized());
    distance = -contact.distance;
    return true;
}

Vec3 Physics::DropPoint(const Object& object, Vec3 point) {
    detail::BulletScene* scene = CurrentScene();
    if (!scene) return point;
    // The object's extent around its pivot, from its colliders as they are now.
    btVector3 min(0, 0, 0), max(0, 0, 0);
    bool sized = false;
    const btVector3 pivot = detail::ToBt(object.Position());
    for (Collider* c : object.GetComponentsInChildren<Collider>()) {
        const detail::ColliderEntry* e = c->Registration().entry;
        if (!e || !e->joined || !e->build.shape) continue;
        btVector3 lo, hi;
        e->build.shape->getAabb(e->WorldTransform(), lo, hi);
        lo -= pivot;
        hi -= pivot;
        if (!sized) {
            min = lo;
            max = hi;
            sized = true;
        }
        min.setMin(lo);
        max.setMax(hi);
    }
    // The highest ground under the footprint: the terrain at its centre and corners, and
    // whatever solid is below a point a little above the drop point.
    bool found = false;
    float ground = 0;
    auto consider = [&](float height) {
        if (!found || height > ground) ground = height;
        found = true;
    };
    for (float dx : {min.x(), 0.0f, max.x()})
        for (float dz : {min.z(), 0.0f, max.z()}) {
            float height = 0;
            if (scene->GroundHeight(point.x + dx, point.z + dz, height)) consider(height);
        }
    detail::SceneQueries::RayFilter filter;
    filter.skipTree = &object;
    RaycastHit below;
    if (detail::SceneQueries::Raycast(*scene, point + Vec3{0, kDropReach, 0}, {0, -1, 0}, 2 * kDropReach,
                                      filter, below))
        consider(below.point.y);
    if (!found) return point;
    return {point.x, ground + kDropGap - float(min.y()), point.z};
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World* w = World::Current();
    if (PhysicsWorld* p = w ? PhysicsWorld::Of(*w) : nullptr) p->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    World* w = World::Current();
    PhysicsWorld* p = w ? PhysicsWorld::Of(*w) : nullptr;
    return p && p->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace kh
