/*
 * Keeps a Bullet world in step with the physics components of a scene. An added component is
 * queued; Sync pushes the poses of moved objects into Bullet, then Flush joins waiting colliders
 * and wheels to the nearest body above them and rebuilds the bodies marked dirty. Step runs Sync,
 * feeds in forces, advances Bullet once, pulls back bodies that moved too far, writes poses to the
 * objects, syncs again and updates the triggers. The transform version kept in an entry tells
 * moves made elsewhere from those the scene has already dealt with.
 */
#include "platform/physics/detail/BulletScene.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/BoxFaces.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/VehicleRig.h"

namespace kh::detail {
namespace {

// Given to bodies and to shapes of their own alike. Bullet multiplies the frictions of the two
// sides, so a contact between them acts with 0.36.
constexpr float kFriction = 0.6f;
constexpr float kAngularDamping = 0.05f;
// A bulk join (a scene being built) re-balances the broadphase trees for fast rays.
constexpr size_t kBulkJoin = 64;
// Thinner than this (half a side), a box in a body gets its contacts with the terrain's
// triangles by clipping its faces (Bullet's SAT path): with the penetration solver's single
// point a thin box (a key, a board, a first-aid kit on its side) sinks through a triangle,
// even at rest. Clipping costs several times more per triangle, so a car's body, which
// rests fine and never sleeps, keeps the solver.
constexpr float kThinBox = 0.1f;
// A body put back on the ground after falling through it is left this far above it.
constexpr float kRescueGap = 0.01f;

// The user pointer is stored as a BodyEntry or ColliderEntry pointer and read back here as a Proxy
// pointer, so Proxy has to stay at the very start of both types.
Proxy* ProxyOf(const btBroadphaseProxy* p) {
    auto* object = static_cast<const btCollisionObject*>(p->m_clientObject);
    return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

// A compound answers with its body's layer; Join lets in only parts that are on that layer.
int LayerOf(const Proxy& p) {
    if (p.kind == Proxy::Kind::Body) return static_cast<const BodyEntry&>(p).object->Layer();
    return static_cast<const ColliderEntry&>(p).object->Layer();
}

// The switch sits on the body, so a collider that belongs to none always detects.
bool DetectsCollisions(const Proxy& p) {
    const BodyEntry* b = p.kind == Proxy::Kind::Body ? &static_cast<const BodyEntry&>(p)
                                                     : static_cast<const ColliderEntry&>(p).body;
    return !b || b->rb->detectCollisions;
}

// Fills the gap with the last element, so the order of the list is not kept. A value that is not
// in the list is ignored, which lets Leave call this without asking first.
template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}

// A board 0.1 m thick has a half side of 0.05 and counts as thin; a crate 0.5 m wide has 0.25 and
// does not.
bool IsThinBox(const btCollisionShape& shape) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    return std::min({half.x(), half.y(), half.z()}) < kThinBox;
}

}  // namespace

// Which broadphase pairs become contacts at all: something dynamic against something
// solid, never two parts of one body. Triggers and shapes that only follow a body are
// found by queries and the trigger pass, never by contacts.
class PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when a pair is formed, not at every step. A change to what it reads, such
    // as kinematic or trigger, therefore has to take the object out of the world and add it again,
    // as Rebuild and Repend do.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = ProxyOf(p0);
        const Proxy* b = ProxyOf(p1);
        if (!a || !b || !Solid(*a) || !Solid(*b)) return false;
        return DynamicBody(*a) || DynamicBody(*b);
    }

private:
    static bool Solid(const Proxy& p) {
        if (p.kind == Proxy::Kind::Body) return true;
        const auto& e = static_cast<const ColliderEntry&>(p);
        // A collider that follows a body is left out, but a mover counts as solid, so a character
        // meets a dynamic crate. A character against a static wall still makes no pair, since
        // neither is a dynamic body.
        return !e.trigger && (e.mover || !e.body);
    }
    static bool DynamicBody(const Proxy& p) {
        return p.kind == Proxy::Kind::Body && !static_cast<const BodyEntry&>(p).kinematic;
    }
};

// Checks every contact pair, every step, against the layer matrix and the bodies'
// detect-collisions switch, so that changing either takes effect at once.
class SceneDispatcher : public btCollisionDispatcher {
public:
    SceneDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers)
        : btCollisionDispatcher(config), layers_(&layers) {
        setNearCallback(&SceneDispatcher::NearCallback);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        const auto& self = static_cast<const SceneDispatcher&>(dispatcher);
        const Proxy* a = ProxyOf(pair.m_pProxy0);
        const Proxy* b = ProxyOf(pair.m_pProxy1);
        if (a && b && DetectsCollisions(*a) && DetectsCollisions(*b) &&
            self.layers_->Collides(LayerOf(*a), LayerOf(*b))) {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // The pair keeps its contact algorithm while it is switched off. Its old contact points
        // must be cleared, or the solver would go on pushing the two apart with them.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
    }
    const LayerMatrix* layers_;
};

// A part of a compound has no object of its own and is placed through its body. childLocal is set
// by Rebuild, so the answer is current only once a newly joined part's body has been rebuilt.
btTransform ColliderEntry::WorldTransform() const {
    if (own) return own->getWorldTransform();
    return body->body->getWorldTransform() * childLocal;
}

BodyEntry::~BodyEntry() = default;

// Bullet places a body by its centre of mass, so the body's frame is the object's pose shifted to
// that point. WriteBack takes the shift off again.
btTransform BodyEntry::FrameFor(const btTransform& objectPose) const {
    return objectPose * Translation(centerOfMass);
}

// ---------------------------------------------------------------- construction

BulletScene::BulletScene() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    // The pieces hold plain pointers to one another, so each is made after the ones it is given.
    dispatcher_ = std::make_unique<SceneDispatcher>(config_.get(), layers_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    pairFilter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Static shapes only move when we move them, and we refresh their bounds then.
    dynamics_->setForceUpdateAllAabbs(false);
    // This matters only for shapes that carry a face description, which Join gives to thin boxes
    // inside a compound.
    dynamics_->getDispatchInfo().m_enableSatConvex = true;
    scratchA_ = std::make_unique<btCollisionObject>();
    scratchB_ = std::make_unique<btCollisionObject>();
}

// Clearing the entries makes a later Remove call from a component that outlives the scene return
// at once.
BulletScene::~BulletScene() {
    // Components normally leave before the world goes; whatever is left is let go here.
    for (auto& b : bodies_) {
        b->vehicle.reset();
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
        // The component is reached through the entry here, so whatever is still listed must not
        // have been destroyed yet.
        b->rb->Registration().entry = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->own) dynamics_->removeCollisionObject(c->own.get());
        c->collider->Registration().entry = nullptr;
    }
    for (auto& c : pending_)
        if (c->collider) c->collider->Registration().entry = nullptr;
    for (auto& w : wheels_) w->wheel->Registration().entry = nullptr;
}

BulletScene* BulletScene::Of(const Component& c) {
    PhysicsWorld* p = PhysicsWorld::Of(c.GetWorld());
    return p ? &p->Scene() : nullptr;
}

// ---------------------------------------------------------------- membership

void BulletScene::AddCollider(Collider& c) {
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->object = &c.GetObject();
    e->mover = dynamic_cast<CharacterController*>(&c) != nullptr;
    c.Registration().entry = e.get();
    pending_.push_back(std::move(e));
    work_ = true;
}

// A joined entry is taken out at once and destroyed when the result of Detach is dropped. One
// still waiting belongs to pending_, so it is only marked with a null collider, which Flush skips
// and MemberCount leaves out.
void BulletScene::RemoveCollider(Collider& c) {
    ColliderEntry* e = c.Registration().entry;
    if (!e) return;
    c.Registration().entry = nullptr;
    if (!e->joined) {
        triggers_.Forget(e);    // pairs kept across a re-join that never came
        e->collider = nullptr;  // dropped at the next flush
        return;
    }
    Leave(*e);
    Detach(*e);
}

// Drops the collider's trigger pairs, unlike the re-joins the scene starts by itself. An entry
// that is still waiting need not be queued again, since Join reads the collider's settings afresh.
void BulletScene::RejoinCollider(Collider& c) {
    ColliderEntry* e = c.Registration().entry;
    if (!e) return;
    if (e->joined) {
        Repend(*e, false);
    } else if (e->rejoining) {
        // Made trigger or solid while waiting to join again: that one is a leaving.
        triggers_.Forget(e);
        e->rejoining = false;
    }
}

void BulletScene::AddBody(Rigidbody& rb) {
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->object = &rb.GetObject();
    b->compound = std::make_unique<btCompoundShape>();
    // The mass of 1 is a placeholder until Rebuild sets the real one. No motion state is passed,
    // because poses are exchanged by Teleport and WriteBack instead.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    info.m_friction = kFriction;
    info.m_angularDamping = kAngularDamping;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    rb.Registration().entry = b.get();
    BodyEntry* added = b.get();
    bodies_.push_back(std::move(b));
    work_ = true;
    // Colliders already in the world below this object now belong to it.
    for (Collider* c : added->object->GetComponentsInChildren<Collider>())
        if (ColliderEntry* e = c->Registration().entry;
            e && e->joined && !e->mover && FindBody(*e->object) != e->body)
            Repend(*e, true);
    // A wheel already held by a body further up goes to the nearer one. Its old body is marked to
    // be rebuilt without it, and JoinWheel picks the new body at the next flush.
    for (auto& w : wheels_)
        if (w->joined && w->object->IsChildOf(*added->object) && FindBody(*w->object) != w->body) {
            if (w->body) {
                EraseValue(w->body->wheels, w.get());
                w->body->dirty = true;
            }
            w->joined = false;
            w->body = nullptr;
        }
}

void BulletScene::RemoveBody(Rigidbody& rb) {
    BodyEntry* b = rb.Registration().entry;
    if (!b) return;
    rb.Registration().entry = nullptr;
    // Works on a copy because Leave removes the collider from b->colliders while this loop runs.
    // It has to happen while the body still exists, since Leave also takes the shape out of its
    // compound. The colliders then wait to join the next body above them, or none.
    for (ColliderEntry* c : std::vector<ColliderEntry*>(b->colliders)) Repend(*c, true);
    for (WheelEntry* w : b->wheels) {
        w->joined = false;
        w->body = nullptr;
    }
    b->vehicle.reset();
    if (b->inWorld) {
        btVector3 min, max;
        b->body->getAabb(min, max);
        dynamics_->removeRigidBody(b->body.get());
        // The bounds were read before the removal and the waking comes after it, so that bodies
        // that rested on this one start to fall.
        WakeBodiesIn(min, max);
    }
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == b; });
    // Swapping with the last element avoids shifting the list. Entries are held by pointer, so the
    // others keep their addresses; b is gone after the next line.
    std::swap(*it, bodies_.back());
    bodies_.pop_back();
    work_ = true;
}

void BulletScene::BodyChanged(Rigidbody& rb) {
    if (BodyEntry* b = rb.Registration().entry) {
        b->dirty = true;
        work_ = true;
    }
}

void BulletScene::AddWheel(WheelCollider& w) {
    auto e = std::make_unique<WheelEntry>();
    e->wheel = &w;
    e->object = &w.GetObject();
    w.Registration().entry = e.get();
    wheels_.push_back(std::move(e));
    work_ = true;
}

void BulletScene::RemoveWheel(WheelCollider& w) {
    WheelEntry* e = w.Registration().entry;
    if (!e) return;
    w.Registration().entry = nullptr;
    // The entry is destroyed below, so the body must drop its pointer first; the rebuild then
    // makes the vehicle anew without this wheel.
    if (e->body) {
        EraseValue(e->body->wheels, e);
        e->body->dirty = true;
    }
    auto it = std::find_if(wheels_.begin(), wheels_.end(), [&](auto& p) { return p.get() == e; });
    std::swap(*it, wheels_.back());
    wheels_.pop_back();
    work_ = true;
}

size_t BulletScene::MemberCount() const {
    size_t waiting = size_t(std::count_if(pending_.begin(), pending_.end(), [](auto& e) { return e->collider; }));
    return colliders_.size() + waiting + bodies_.size() + wheels_.size();
}

// Starts at the object itself and climbs. A Rigidbody without an entry is passed over, so a
// disabled one leaves its colliders to the next body up.
BodyEntry* BulletScene::FindBody(const Object& o) const {
    for (const Object* p = &o; p; p = p->Parent())
        if (auto* rb = p->GetComponent<Rigidbody>())
            if (BodyEntry* b = rb->Registration().entry) return b;
    return nullptr;
}

// ---------------------------------------------------------------- joining and leaving

void BulletScene::Join(std::unique_ptr<ColliderEntry> owned) {
    ColliderEntry& e = *owned;
    ++generation_;
    // The slot remembers the entry's place in colliders_, so that Detach can remove it without a
    // search.
    e.slot = colliders_.size();
    colliders_.push_back(std::move(owned));
    // A mover never belongs to a body, even with a Rigidbody above it.
    e.body = e.mover ? nullptr : FindBody(*e.object);
    e.trigger = !e.mover && e.collider->IsTrigger();
    e.scale = e.object->LossyScale();
    e.build = ShapeBuild{};
    // The shared mesh store has to be in place before BuildShape is called.
    e.build.meshes = &meshes_;
    e.collider->BuildShape(e.build, e.scale);
    e.version = e.object->TransformVersion();
    e.joined = true;
    if (e.body) e.body->colliders.push_back(&e);
    if (e.trigger) triggerColliders_.push_back(&e);
    // Back from a re-join: a static collider's pairs are tested again, it changed.
    if (e.rejoining && e.IsStatic()) {
        e.moved = true;
        movedStatics_.push_back(&e);
    }
    e.rejoining = false;
    btCollisionShape* shape = e.build.shape.get();
    if (!shape) return;  // nothing to collide with; the collider logged why
    if (dynamic_cast<const TerrainCollider*>(e.collider)) terrains_.push_back(&e);
    shape->setUserPointer(&e);
    // A solid convex part on its body's layer is part of the body's compound. Anything
    // else under a body (triggers, meshes, parts on another layer) follows the body as a
    // shape of its own that pushes nothing.
    if (e.body && !e.trigger && shape->isConvex() && e.object->Layer() == e.body->object->Layer()) {
        // The cast is sound because IsThinBox has checked the shape type.
        if (IsThinBox(*shape)) GiveBoxFaces(*static_cast<btBoxShape*>(shape));
        e.inCompound = true;
        // The shape enters the compound in Rebuild, not here, so a body that gains many parts in
        // one flush is rebuilt once.
        e.body->dirty = true;
        return;
    }
    e.own = std::make_unique<btCollisionObject>();
    e.own->setCollisionShape(shape);
    e.own->setUserPointer(&e);
    e.own->setFriction(kFriction);
    // A solid collider without a body stays static, and a mover is kinematic. A trigger, or a
    // shape that only follows a body, is kinematic without contact response.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.mover) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.trigger || (e.body && !e.mover))
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.own->setCollisionFlags(flags);
    btTransform t = ShapePose(e.build, PoseOf(*e.object));
    e.own->setWorldTransform(t);
    e.own->setInterpolationWorldTransform(t);
    // The mover wakes what it touches; the rest is refreshed by hand when it moves.
    e.own->forceActivationState(e.mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    dynamics_->addCollisionObject(e.own.get());
}

// Undoes Join but leaves the entry in colliders_ for Detach to take. The shape is released last,
// because the Bullet object and the body's compound hold plain pointers to it.
void BulletScene::Leave(ColliderEntry& e) {
    ++generation_;
    if (!e.rejoining) triggers_.Forget(&e);
    if (e.trigger) EraseValue(triggerColliders_, &e);
    EraseValue(terrains_, &e);
    if (e.moved) {
        EraseValue(movedStatics_, &e);
        e.moved = false;
    }
    if (e.own) {
        btVector3 min, max;
        e.own->getCollisionShape()->getAabb(e.own->getWorldTransform(), min, max);
        dynamics_->removeCollisionObject(e.own.get());
        // Bodies asleep on a static shape would otherwise hang in the air once it is gone.
        if (!e.trigger && e.IsStatic()) WakeBodiesIn(min, max);
        e.own.reset();
    }
    if (e.inCompound) {
        e.body->compound->removeChildShape(e.build.shape.get());
        e.body->dirty = true;
        work_ = true;
        e.inCompound = false;
    }
    if (e.body) {
        EraseValue(e.body->colliders, &e);
        e.body = nullptr;
    }
    e.build = ShapeBuild{};
    e.joined = false;
}

std::unique_ptr<ColliderEntry> BulletScene::Detach(ColliderEntry& e) {
    std::unique_ptr<ColliderEntry> owned = std::move(colliders_[e.slot]);
    // With five entries, removing slot 2 moves the entry at 4 into 2 and corrects its slot. The
    // last entry needs no move, and its place is already empty, so it must not be touched.
    if (e.slot + 1 != colliders_.size()) {
        colliders_[e.slot] = std::move(colliders_.back());
        colliders_[e.slot]->slot = e.slot;
    }
    colliders_.pop_back();
    return owned;
}

void BulletScene::Repend(ColliderEntry& e, bool keepPairs) {
    // Set before Leave, which reads it to decide whether the trigger pairs are forgotten.
    e.rejoining = keepPairs;
    Leave(e);
    pending_.push_back(Detach(e));
    work_ = true;
}

void BulletScene::JoinWheel(WheelEntry& w) {
    // Marked as joined even when no body is found, so that Flush does not search again each time;
    // AddBody clears the mark when a body appears above the wheel.
    w.joined = true;
    w.body = FindBody(*w.object);
    if (!w.body) return;  // a wheel without a car does nothing
    w.body->wheels.push_back(&w);
    w.body->dirty = true;
}

// Brings the Bullet body in line with its Rigidbody, its parts and its wheels. It is out of the
// world while its mass, flags and shape change, so that Bullet sorts it and filters its pairs anew
// when it is added again.
void BulletScene::Rebuild(BodyEntry& b) {
    ++generation_;
    if (b.inWorld) dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
    b.vehicle.reset();
    const Rigidbody& rb = *b.rb;
    bool wasKinematic = b.kinematic;
    b.kinematic = rb.IsKinematic();
    // Bullet takes mass 0 for an immovable body, so the mass is kept at a gram or more. The
    // clamped value is stored because ApplyBodyFields compares against it.
    b.mass = std::max(rb.mass, 1e-3f);
    b.gravity = rb.useGravity;
    b.centerOfMass = rb.CenterOfMass();

    btTransform frame = b.FrameFor(PoseOf(*b.object));
    btCompoundShape& compound = *b.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    for (ColliderEntry* c : b.colliders)
        if (c->inCompound) {
            // Places the part relative to the centre of mass. With the centre at (0, -0.5, 0), a
            // part at the object's origin gets the local position (0, 0.5, 0).
            c->childLocal = frame.inverse() * ShapePose(c->build, PoseOf(*c->object));
            compound.addChildShape(c->childLocal, c->build.shape.get());
        }

    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(b.mass, b.mass, b.mass);
        inertia *= 0.1f;  // a body without solid parts still tumbles plausibly
        if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(b.mass, inertia);
        body.setCollisionFlags(flags);
        body.setMassProps(b.mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        UseContinuousCollision(b);
    }
    // Velocity is cleared when the body is or was kinematic; one that stays dynamic keeps its
    // speed through the rebuild.
    if (b.kinematic || wasKinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    body.setFlags(b.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    dynamics_->addRigidBody(&body);
    // Adding the body gives it the world's gravity unless the flag forbids it. Setting it here
    // also clears the pull left from before useGravity was turned off.
    body.setGravity(b.gravity ? dynamics_->getGravity() : btVector3(0, 0, 0));
    b.inWorld = true;
    b.dirty = false;
    b.version = b.object->TransformVersion();
    Vec3 v;
    // Taken after the clearing above, so that a velocity set together with the switch to dynamic
    // is not lost.
    if (!b.kinematic && b.rb->TakePendingVelocity(v)) body.setLinearVelocity(ToBt(v));
    if (!b.kinematic && b.rb->TakePendingStop()) body.setAngularVelocity(btVector3(0, 0, 0));
    if (!b.kinematic && !b.wheels.empty()) b.vehicle = std::make_unique<VehicleRig>(*this, b);
}

// ---------------------------------------------------------------- keeping up with the scene

void BulletScene::Sync() {
    bool moved = clock_.Changed();
    if (moved) PushPoses();
    if (work_) Flush();
}

void BulletScene::PushPoses() {
    for (auto& b : bodies_) {
        // A dirty body is left alone with its old version: Rebuild reads the pose itself.
        if (!b->inWorld || b->dirty) continue;
        uint64_t v = b->object->TransformVersion();
        if (v == b->version) continue;
        b->version = v;
        ++generation_;
        // Bodies are moved before the colliders below are looked at. UpdateChild measures a part
        // against its body's frame, and with the old frame a part carried along would seem to have
        // shifted.
        Teleport(*b);
    }
    scratchEntries_.clear();
    for (auto& owned : colliders_) {
        ColliderEntry& e = *owned;
        uint64_t v = e.object->TransformVersion();
        if (v == e.version) continue;
        e.version = v;
        ++generation_;  // a move, and also a layer change
        Vec3 scale = e.object->LossyScale();
        // Differences in scale up to about 0.0001 are ignored, which keeps rounding from
        // rebuilding shapes. A change of 0.001 on one axis squares to 1e-6 and does count.
        bool rescaled = (scale - e.scale).SqrLength() > 1e-8f;
        if (rescaled || (!e.mover && FindBody(*e.object) != e.body)) {
            // Put off until the loop ends, because Repend removes entries from colliders_.
            scratchEntries_.push_back(&e);
            continue;
        }
        if (e.own)
            MoveOwn(e);
        else if (e.inCompound && !e.body->dirty)
            UpdateChild(e);
    }
    for (ColliderEntry* e : scratchEntries_) Repend(*e, true);
}

void BulletScene::Flush() {
    // Cleared first, so that work queued while the flush runs asks for another one.
    work_ = false;
    size_t joining = pending_.size();
    std::vector<std::unique_ptr<ColliderEntry>> pending;
    // Swapping the list out lets new arrivals collect in pending_ without disturbing the loop.
    pending.swap(pending_);
    for (auto& e : pending)
        if (e->collider) Join(std::move(e));
    for (auto& w : wheels_)
        if (!w->joined) JoinWheel(*w);
    // Bodies come last, since joining colliders and wheels marks them dirty. A car with ten parts
    // and four wheels is thus rebuilt once.
    for (auto& b : bodies_)
        if (b->dirty) Rebuild(*b);
    if (joining >= kBulkJoin) broadphase_->optimize();
}

void BulletScene::Teleport(BodyEntry& b) {
    btTransform frame = b.FrameFor(PoseOf(*b.object));
    b.body->setWorldTransform(frame);
    // Both transforms are set, because Bullet derives a kinematic body's velocity from the
    // difference between them and would take the jump for motion.
    b.body->setInterpolationWorldTransform(frame);
    if (!b.kinematic) b.body->activate(true);
    dynamics_->updateSingleAabb(b.body.get());
}

void BulletScene::MoveOwn(ColliderEntry& e) {
    btVector3 oldMin, oldMax;
    e.own->getCollisionShape()->getAabb(e.own->getWorldTransform(), oldMin, oldMax);
    btTransform t = ShapePose(e.build, PoseOf(*e.object));
    e.own->setWorldTransform(t);
    e.own->setInterpolationWorldTransform(t);
    // Bullet refreshes by itself only the bounds of active objects, and this one may be asleep.
    dynamics_->updateSingleAabb(e.own.get());
    if (!e.IsStatic()) return;
    if (!e.moved) {
        e.moved = true;
        movedStatics_.push_back(&e);
    }
    if (!e.trigger) {
        // A door turned by code must not leave bodies asleep inside it or hanging in the air.
        btVector3 min, max;
        e.own->getCollisionShape()->getAabb(t, min, max);
        // The box covers the old and the new place: bodies in the old one may have lost their
        // support, those in the new one may now overlap the shape.
        min.setMin(oldMin);
        max.setMax(oldMax);
        WakeBodiesIn(min, max);
    }
}

void BulletScene::MoverMoved(ColliderEntry& e) {
    if (!e.own) return;
    ++generation_;
    // Records the version so that PushPoses does not handle the same move again.
    e.version = e.object->TransformVersion();
    btTransform t = ShapePose(e.build, PoseOf(*e.object));
    e.own->setWorldTransform(t);
    e.own->setInterpolationWorldTransform(t);
    dynamics_->updateSingleAabb(e.own.get());
}

void BulletScene::UpdateChild(ColliderEntry& e) {
    BodyEntry& b = *e.body;
    btTransform local = b.body->getWorldTransform().inverse() * ShapePose(e.build, PoseOf(*e.object));
    // A part carried along by its body changes version but keeps its local pose apart from
    // rounding. Without this check each written-back pose would wake the body again, and it could
    // never fall asleep.
    if (NearlyEqual(local, e.childLocal)) return;
    e.childLocal = local;
    btCompoundShape& compound = *b.compound;
    // The shape is looked up by pointer, since the index of a part shifts when others are removed.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i) == e.build.shape.get()) compound.updateChildTransform(i, local, true);
    b.body->activate(true);
    dynamics_->updateSingleAabb(b.body.get());
}

// An axis-aligned shape takes only the object's position, so even its offset is not turned. An
// upright one has its offset turned with the object, but stands straight itself.
btTransform BulletScene::ShapePose(const ShapeBuild& shape, const btTransform& objectPose) {
    if (shape.axisAligned)
        return btTransform(btQuaternion::getIdentity(), objectPose.getOrigin()) * shape.offset;
    btTransform t = objectPose * shape.offset;
    if (shape.upright) t.setBasis(btMatrix3x3::getIdentity());
    return t;
}

uint64_t BulletScene::QueryGeneration() {
    // detectCollisions is a plain field that reports no change, so it is compared here, when the
    // number is asked for.
    for (auto& b : bodies_)
        if (b->detects != b->rb->detectCollisions) {
            b->detects = b->rb->detectCollisions;
            ++generation_;
        }
    return generation_;
}

// Bullet passes a new gravity on to active bodies only; the loop reaches the sleeping ones too,
// which would otherwise wake with the old value.
void BulletScene::SetGravity(const btVector3& gravity) {
    dynamics_->setGravity(gravity);
    for (auto& b : bodies_)
        if (b->inWorld && b->gravity) b->body->setGravity(gravity);
}

// A shape with its own object answers directly. For a body, childIndex picks the part, whose user
// pointer was set in Join; an index outside the compound gives null.
ColliderEntry* BulletScene::EntryOfHit(const btCollisionObject* object, int childIndex) {
    auto* proxy = object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
    if (!proxy) return nullptr;
    if (proxy->kind == Proxy::Kind::Collider) return static_cast<ColliderEntry*>(proxy);
    auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderEntry*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Appends to out without clearing it. This compares bounding boxes only: triggers are included,
// and neither layers nor detectCollisions are looked at.
void BulletScene::CollidersInBox(const btVector3& min, const btVector3& max,
                                 std::vector<ColliderEntry*>& out) {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<ColliderEntry*>* out;
        btVector3 min, max;
        bool process(const btBroadphaseProxy* p) override {
            Proxy* proxy = ProxyOf(p);
            if (!proxy) return true;
            if (proxy->kind == Proxy::Kind::Collider) {
                out->push_back(static_cast<ColliderEntry*>(proxy));
                return true;
            }
            auto& body = static_cast<BodyEntry&>(*proxy);
            const btTransform& frame = body.body->getWorldTransform();
            // The body's box spans all its parts, so each part is tested by itself; a long vehicle
            // would otherwise report its far end too.
            for (ColliderEntry* c : body.colliders) {
                if (!c->inCompound) continue;
                btVector3 cmin, cmax;
                c->build.shape->getAabb(frame * c->childLocal, cmin, cmax);
                if (TestAabbAgainstAabb2(cmin, cmax, min, max)) out->push_back(c);
            }
            return true;
        }
    } collect;
    collect.out = &out;
    collect.min = min;
    collect.max = max;
    broadphase_->aabbTest(min, max, collect);
}

void BulletScene::WakeBodiesIn(const btVector3& min, const btVector3& max) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            Proxy* proxy = ProxyOf(p);
            if (proxy && proxy->kind == Proxy::Kind::Body)
                static_cast<BodyEntry*>(proxy)->body->activate(true);
            return true;
        }
    } wake;
    broadphase_->aabbTest(min, max, wake);
}

// ---------------------------------------------------------------- the step

void BulletScene::ApplyBodyFields() {
    for (auto& b : bodies_) {
        const Rigidbody& rb = *b->rb;
        if (std::max(rb.mass, 1e-3f) != b->mass || rb.useGravity != b->gravity) {
            b->dirty = true;
            work_ = true;
        }
    }
}

void BulletScene::ApplyForces() {
    for (auto& b : bodies_) {
        // What was set on a kinematic body is not taken here and stays pending.
        if (!b->Dynamic()) continue;
        Vec3 f = b->rb->TakePendingForce();
        // The body is woken only by a real force; doing so for zero would keep every body from
        // sleeping.
        if (f.SqrLength() > 0) {
            b->body->applyCentralForce(ToBt(f));
            b->body->activate(true);
        }
        Vec3 v;
        if (b->rb->TakePendingVelocity(v)) {
            b->body->setLinearVelocity(ToBt(v));
            b->body->activate(true);
        }
        if (b->rb->TakePendingStop()) b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void BulletScene::WriteBack() {
    for (auto& b : bodies_) {
        // A sleeping body has not moved, and writing its pose would raise the object's version for
        // nothing.
        if (!b->Dynamic() || !b->body->isActive()) continue;
        btTransform pose = b->body->getWorldTransform() * Translation(-b->centerOfMass);
        b->object->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // The write itself raised the version; recording it keeps the next PushPoses from treating
        // the pose as a teleport.
        b->version = b->object->TransformVersion();
        ++generation_;
    }
}

// The terrain is a sheet without thickness, and a thin item falling a metre moves further
// in a step than half its thickness: it would pass through between two steps. Bullet's
// own sweep skips compound bodies (all of ours), so each step a body that moved more than
// half its thinnest side is swept back along its move and stopped where it first met
// something solid.
void BulletScene::UseContinuousCollision(BodyEntry& b) {
    b.sweepRadius = 0;
    if (b.compound->getNumChildShapes() == 0) return;
    btVector3 min, max;
    b.compound->getAabb(btTransform::getIdentity(), min, max);
    btVector3 half = (max - min) * 0.5f;
    // The radius is a little under half the thinnest side, so that the sweep does not begin in
    // touch with the ground the body rests on. A plate 0.04 m thick gets 0.018.
    b.sweepRadius = 0.9f * float(std::min({half.x(), half.y(), half.z()}));
}

namespace {

// What a swept body can be stopped by: solid, on a layer its own meets, not itself.
struct BodySweep : btCollisionWorld::ClosestConvexResultCallback {
    const BodyEntry& self;
    const LayerMatrix& layers;
    BodySweep(const BodyEntry& b, const LayerMatrix& l, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(b), layers(l) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        const Proxy* proxy = ProxyOf(p);
        // The body's own proxy must be skipped, or the sweep would stop at its start.
        if (!proxy || proxy == &self || !DetectsCollisions(*proxy)) return false;
        if (proxy->kind == Proxy::Kind::Collider) {
            const auto& e = static_cast<const ColliderEntry&>(*proxy);
            if (e.trigger || (e.body && !e.mover)) return false;  // shapes that push nothing
        }
        return layers.Collides(self.object->Layer(), LayerOf(*proxy));
    }
};

}  // namespace

void BulletScene::RememberSweepStarts() {
    // Must run after the bodies are synced and before Bullet steps, so that a teleport is not
    // counted as motion to sweep.
    for (auto& b : bodies_)
        if (b->Dynamic() && b->sweepRadius > 0) b->sweepFrom = b->body->getWorldTransform().getOrigin();
}

void BulletScene::SweepFastBodies() {
    for (auto& b : bodies_) {
        if (!b->Dynamic() || b->sweepRadius <= 0 || !b->body->isActive()) continue;
        btTransform to = b->body->getWorldTransform();
        btVector3 motion = to.getOrigin() - b->sweepFrom;
        // Dividing by 0.9 squared restores the full half side: for radius 0.018 the limit is 0.02
        // m in a step.
        if (motion.length2() <= b->sweepRadius * b->sweepRadius / (0.9f * 0.9f)) continue;
        // A body of one part sweeps that part as it is turned now (a thin key falling on its
        // edge); one of several parts sweeps the sphere.
        btSphereShape sphere(b->sweepRadius);
        const btConvexShape* shape = &sphere;
        btTransform part = btTransform::getIdentity();
        if (b->compound->getNumChildShapes() == 1) {
            // The cast holds because Join lets only convex shapes into a compound.
            shape = static_cast<const btConvexShape*>(b->compound->getChildShape(0));
            part = b->compound->getChildTransform(0);
        }
        // The sweep uses the final rotation from start to end; the turn made during the step is
        // not followed.
        btTransform from = to;
        from.setOrigin(b->sweepFrom);
        BodySweep sweep(*b, layers_, b->sweepFrom, to.getOrigin());
        dynamics_->convexSweepTest(shape, from * part, to * part, sweep);
        if (!sweep.hasHit()) continue;
        // The rest of the motion is dropped, so the body stops at the contact for this step.
        to.setOrigin(b->sweepFrom + motion * sweep.m_closestHitFraction);
        b->body->setWorldTransform(to);
        b->body->setInterpolationWorldTransform(to);
        btVector3 n = sweep.m_hitNormalWorld.normalized();
        btVector3 v = b->body->getLinearVelocity();
        float into = float(v.dot(n));
        // Takes away only the speed into the surface: (3, -10, 0) against the normal (0, 1, 0)
        // becomes (3, 0, 0).
        if (into < 0) b->body->setLinearVelocity(v - n * into);
        dynamics_->updateSingleAabb(b->body.get());
    }
}

bool BulletScene::GroundHeight(float x, float z, float& height) const {
    bool found = false;
    for (const ColliderEntry* e : terrains_) {
        const auto& terrain = static_cast<const TerrainCollider&>(*e->collider);
        if (!terrain.Covers(x, z)) continue;
        float h = terrain.SampleHeight(x, z);
        // Where terrains overlap, the highest one counts.
        if (!found || h > height) height = h;
        found = true;
    }
    return found;
}

// Whatever still gets below the ground (a pose set there from code, a body squeezed
// through) is put back on it: an item lost under the village could never be found again.
void BulletScene::RescueFallen() {
    if (terrains_.empty()) return;
    for (auto& b : bodies_) {
        if (!b->Dynamic() || !b->body->isActive() || b->compound->getNumChildShapes() == 0) continue;
        btVector3 min, max;
        b->body->getAabb(min, max);
        btVector3 centre = (min + max) * 0.5f;
        float ground = 0;
        // Only a body whose whole box is below the ground is moved; one that still reaches the
        // surface is left to the solver.
        if (!GroundHeight(float(centre.x()), float(centre.z()), ground) || max.y() >= ground) continue;
        Object& o = *b->object;
        Vec3 was = o.Position();
        // With the ground at 10 and the box from 7 to 8, the object rises by 3.01, which leaves
        // the box's bottom at 10.01.
        o.SetPosition(was + Vec3{0, ground + kRescueGap - float(min.y()), 0});
        Log::Warning("'" + o.Path() + "' was found below the ground at (" + std::to_string(was.x) + ", " +
                     std::to_string(was.y) + ", " + std::to_string(was.z) + ") and was put back on it");
        // The object has already been moved, so the version is recorded and the Bullet body is
        // placed here, not in the next PushPoses.
        b->version = o.TransformVersion();
        Teleport(*b);
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        ++generation_;
    }
}

void BulletScene::ClearMoved() {
    for (ColliderEntry* e : movedStatics_) e->moved = false;
    movedStatics_.clear();
}

// The order matters: changed fields have to be seen before Sync so that they are rebuilt in it,
// and forces go in after it, when the bodies are up to date.
void BulletScene::Step(float seconds) {
    ApplyBodyFields();
    Sync();
    ApplyForces();
    for (auto& b : bodies_)
        if (b->vehicle) b->vehicle->ApplyInputs(seconds);
    RememberSweepStarts();
    // With 0 sub-steps Bullet advances once by exactly the given time, without interpolating.
    dynamics_->stepSimulation(seconds, 0, seconds);
    // Comes before WriteBack, so that the objects never see the pose beyond the obstacle.
    SweepFastBodies();
    WriteBack();
    RescueFallen();
    for (auto& b : bodies_)
        if (b->vehicle) b->vehicle->ReadBack();
    // The written poses have moved the objects below the bodies too; this carries triggers and
    // other following shapes along before the trigger pass.
    Sync();
    triggers_.Update(*this);
    ClearMoved();
}

}  // namespace kh::detail
