#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/SceneQueries.h"

namespace kh {
namespace {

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
    if (detail::BulletScene* scene = CurrentScene())
        detail::SceneQueries::OverlapSphere(*scene, center, radius, layerMask, out);
    return out;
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
