#pragma once
// The Bullet side of a PhysicsWorld: the dynamics world, the records of everything that
// takes part, and the bookkeeping that keeps Bullet in step with the scene. Transforms
// are the truth: poses set from code are pushed to Bullet before every query and step,
// and only dynamic bodies write their pose back. Private to the physics module.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/detail/Entries.h"
#include "platform/physics/detail/LayerMatrix.h"
#include "platform/physics/detail/MeshShapeCache.h"
#include "platform/physics/detail/RayCache.h"
#include "platform/physics/detail/TransformClock.h"
#include "platform/physics/detail/TriggerTracker.h"

namespace kh {
class Collider;
class Component;
class Rigidbody;
class WheelCollider;
}  // namespace kh

namespace kh::detail {

class SceneDispatcher;
class PairFilter;

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // The scene of the physics world the component's world has, or none.
    static BulletScene* Of(const Component& c);

    // --- membership, from the components' enable and disable hooks ---
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    // The trigger flag or the shape changed: leave and join again.
    void RejoinCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    // The kinematic flag or the centre of mass changed.
    void BodyChanged(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    // Colliders, bodies and wheels taking part (or waiting to): zero after a scene unload.
    size_t MemberCount() const;

    // Brings Bullet up to date: members that joined or changed, poses set from code.
    void Sync();
    // One fixed step: sync, simulate, write dynamic bodies back, find trigger enters/exits.
    void Step(float seconds);
    void SetGravity(const btVector3& gravity);
    std::vector<TriggerEvent>& Events() { return triggers_.Events(); }

    // --- for queries, the trigger pass and the vehicles ---
    btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }
    LayerMatrix& Layers() { return layers_; }
    const LayerMatrix& Layers() const { return layers_; }
    const std::vector<ColliderEntry*>& TriggerColliders() const { return triggerColliders_; }
    // Joined colliders whose bounds touch the box; a body's compound counts child by child.
    void CollidersInBox(const btVector3& min, const btVector3& max, std::vector<ColliderEntry*>& out);
    // Two free-standing collision objects for pairwise tests of arbitrary shapes.
    btCollisionObject& ScratchA() { return *scratchA_; }
    btCollisionObject& ScratchB() { return *scratchB_; }
    // Where an entry's shape is for an object pose.
    static btTransform ShapePose(const ShapeBuild& shape, const btTransform& objectPose);
    // The collider a Bullet hit refers to (a compound hit names its child by index).
    static ColliderEntry* EntryOfHit(const btCollisionObject* object, int childIndex);
    MeshShapeCache& Meshes() { return meshes_; }
    // Moves the mover's capsule after a Move (the object was already moved).
    void MoverMoved(ColliderEntry& e);
    // The highest terrain in the world at world (x, z); false where there is none.
    bool GroundHeight(float x, float z, float& height) const;
    // Moves on whenever what a query can meet may have changed (see RayCache); call after Sync.
    uint64_t QueryGeneration();
    RayCache& Rays() { return rays_; }

private:
    void PushPoses();
    void Flush();
    void Join(std::unique_ptr<ColliderEntry> entry);
    void Leave(ColliderEntry& e);
    // Leave and wait to join again; `keepPairs` for a change that is no leaving at all
    // (a new parent body, a new scale), so that no trigger sees it exit and enter again.
    void Repend(ColliderEntry& e, bool keepPairs);
    void JoinWheel(WheelEntry& w);
    void Rebuild(BodyEntry& b);
    void UseContinuousCollision(BodyEntry& b);
    void RememberSweepStarts();
    void SweepFastBodies();
    void Teleport(BodyEntry& b);
    void MoveOwn(ColliderEntry& e);
    void UpdateChild(ColliderEntry& e);
    void ApplyBodyFields();
    void ApplyForces();
    void WriteBack();
    void RescueFallen();
    void WakeBodiesIn(const btVector3& min, const btVector3& max);
    void ClearMoved();
    BodyEntry* FindBody(const Object& o) const;
    std::unique_ptr<ColliderEntry> Detach(ColliderEntry& e);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<SceneDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btCollisionObject> scratchA_, scratchB_;
    LayerMatrix layers_;
    MeshShapeCache meshes_;
    TransformClock clock_;
    TriggerTracker triggers_;
    RayCache rays_;
    uint64_t generation_ = 1;

    // Joined colliders (slot = index), colliders waiting to join (a removed one has no
    // collider and is dropped at the next flush), bodies, wheels.
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<ColliderEntry>> pending_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<WheelEntry>> wheels_;
    std::vector<ColliderEntry*> triggerColliders_;
    std::vector<ColliderEntry*> terrains_;
    std::vector<ColliderEntry*> movedStatics_;
    std::vector<ColliderEntry*> scratchEntries_;
    bool work_ = false;  // something to join, leave or rebuild
};

}  // namespace kh::detail
