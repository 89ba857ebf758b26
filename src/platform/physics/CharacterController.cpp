#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/detail/BulletScene.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/SceneQueries.h"

namespace kh {
namespace {

using detail::SceneQueries;

// The capsule stops this short of what it meets, so the next sweep never starts in contact.
constexpr float kSkin = 0.01f;
constexpr int kSlides = 4;
constexpr int kDepenetrations = 4;
// Where the footing under a slanted contact is looked for: just inside it, from just above.
constexpr float kProbeInset = 0.02f;
constexpr float kProbeHeight = 0.05f;

enum class Phase { Rise, Walk, Fall };

struct Mover {
    detail::BulletScene& scene;
    const btConvexShape& shape;
    SceneQueries::MoverFilter filter;
    float minWalkableY;
    bool landed = false;  // a fall ended on walkable ground
    float groundY = 0;    // where it landed

    bool Walkable(const btVector3& n) const { return n.y() >= minWalkableY; }

    // Ground under a contact: a capsule resting on a kerb's edge touches it at a slant,
    // so the surface just inside the contact decides.
    bool Footing(const SceneQueries::SweepHit& hit) const {
        if (Walkable(hit.normal)) return true;
        btVector3 inward(-hit.normal.x(), 0, -hit.normal.z());
        if (inward.length2() < 1e-8f) return false;
        btVector3 probe = hit.point + inward.normalized() * kProbeInset + btVector3(0, kProbeHeight, 0);
        SceneQueries::RayFilter rays;
        rays.layerMask = scene.Layers().Mask(filter.layer);
        rays.skipTree = filter.tree;
        RaycastHit ground;
        return SceneQueries::Raycast(scene, detail::FromBt(probe), {0, -1, 0}, 2 * kProbeHeight, rays,
                                     ground) &&
               ground.normal.y >= minWalkableY;
    }

    // Moves by `delta`, sliding along what it meets. Walking treats unwalkable slopes as
    // upright walls so they cannot be climbed; falling stops on walkable ground and slides
    // down anything steeper.
    btVector3 Slide(btVector3 pos, btVector3 delta, Phase phase) {
        for (int i = 0; i < kSlides; ++i) {
            float length = float(delta.length());
            if (length < 1e-6f) break;
            SceneQueries::SweepHit hit = SceneQueries::Sweep(scene, shape, pos, pos + delta, filter);
            if (!hit.hit) return pos + delta;
            btVector3 dir = delta / length;
            float travel = std::max(0.0f, hit.fraction * length - kSkin);
            pos += dir * travel;
            btVector3 rest = dir * (length - travel);
            btVector3 n = hit.normal;
            if (phase == Phase::Fall && Footing(hit)) {
                landed = true;
                groundY = float(hit.point.y());
                break;
            }
            if (phase == Phase::Walk && !Walkable(n)) {
                n.setY(0);
                if (n.length2() < 1e-8f) break;
                n.normalize();
            }
            float into = float(rest.dot(n));
            delta = into < 0 ? rest - n * into : rest;
        }
        return pos;
    }

    // How far the capsule can rise from `pos`, up to `height`.
    float Headroom(const btVector3& pos, float height) {
        if (height <= 0) return 0;
        SceneQueries::SweepHit hit =
            SceneQueries::Sweep(scene, shape, pos, pos + btVector3(0, height, 0), filter);
        return hit.hit ? std::max(0.0f, hit.fraction * height - kSkin) : height;
    }

    // Down to walkable ground within `depth`, or nowhere.
    bool Snap(btVector3& pos, float depth) {
        if (depth <= 0) return false;
        SceneQueries::SweepHit hit =
            SceneQueries::Sweep(scene, shape, pos, pos - btVector3(0, depth, 0), filter);
        if (!hit.hit || !Footing(hit)) return false;
        pos.setY(pos.y() - std::max(0.0f, hit.fraction * depth - kSkin));
        groundY = float(hit.point.y());
        return true;
    }

    // Out of anything the capsule was put into (a teleport, a door turned into it).
    btVector3 Depenetrate(btCollisionObject& self, btVector3 pos) {
        for (int i = 0; i < kDepenetrations; ++i) {
            self.getWorldTransform().setOrigin(pos);
            btVector3 push;
            if (!SceneQueries::DeepestOverlap(scene, self, filter, push) || push.length2() < 1e-8f) break;
            pos += push;
        }
        return pos;
    }
};

}  // namespace

void CharacterController::BuildShape(detail::ShapeBuild& out, Vec3 scale) const {
    builtRadius_ = radius;
    builtHeight_ = height;
    builtCenter_ = center;
    float r = std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.z)), 0.01f);
    float h = height * std::fabs(scale.y);
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
    out.offset = detail::Translation(Scale(center, scale));
    out.upright = true;
}

bool CharacterController::ShapeChanged() const {
    return radius != builtRadius_ || height != builtHeight_ || !(center == builtCenter_);
}

void CharacterController::Move(Vec3 displacement) {
    detail::BulletScene* scene = detail::BulletScene::Of(*this);
    if (!scene || !IsInWorld()) return;
    scene->Sync();
    if (ShapeChanged()) {
        scene->RejoinCollider(*this);
        scene->Sync();
    }
    detail::ColliderEntry* e = Registration().entry;
    if (!e || !e->own) return;
    Object& object = GetObject();
    btTransform pose = detail::BulletScene::ShapePose(e->build, detail::PoseOf(object));
    Mover m{*scene,
            *static_cast<const btConvexShape*>(e->build.shape.get()),
            {e, &object, object.Layer()},
            std::cos(slopeLimit * kDeg2Rad) - 1e-4f};

    btVector3 start = m.Depenetrate(*e->own, pose.getOrigin());
    btVector3 d = detail::ToBt(displacement);
    btVector3 walk(d.x(), 0, d.z());
    float rise = std::max(0.0f, float(d.y()));
    float fall = std::max(0.0f, float(-d.y()));
    bool snapping = grounded_ && rise == 0;

    btVector3 risen = m.Slide(start, btVector3(0, rise, 0), Phase::Rise);
    // Walking down a slope leaves the ground a little every step: keep to it.
    float reach = std::max(stepOffset, float(walk.length()) * std::tan(slopeLimit * kDeg2Rad));
    auto walkFrom = [&](float lift) {
        m.landed = false;
        btVector3 p = m.Slide(risen + btVector3(0, lift, 0), walk, Phase::Walk);
        p = m.Slide(p, btVector3(0, -(lift + fall), 0), Phase::Fall);
        if (!m.landed && snapping) m.landed = m.Snap(p, reach);
        return p;
    };
    // Lifted by the step height, kerbs and stairs pass under the capsule. The lift is kept
    // only when the move ends on walkable ground no higher than a step above the foot, so
    // it never climbs a steep slope or rides up the edge of a wall.
    auto* capsule = static_cast<const btCapsuleShape*>(e->build.shape.get());
    float foot = float(risen.y() - capsule->getHalfHeight() - capsule->getRadius());
    float lift = walk.length2() > 1e-12f ? m.Headroom(risen, stepOffset) : 0.0f;
    btVector3 pos = walkFrom(lift);
    if (lift > 0 && (!m.landed || m.groundY - foot > stepOffset + kSkin)) pos = walkFrom(0);
    grounded_ = m.landed;

    btVector3 moved = pos - pose.getOrigin();
    if (moved.length2() > 0) object.SetPosition(object.Position() + detail::FromBt(moved));
    scene->MoverMoved(*e);
}

}  // namespace kh
