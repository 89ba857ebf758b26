#pragma once
// What a collider hands the physics world when it joins: its Bullet shape and where
// that shape sits in the object's frame (scale already applied).
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace kh::detail {

class MeshShapeCache;

struct ShapeBuild {
    MeshShapeCache* meshes = nullptr;  // shared triangle data, set by the world
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();
    bool upright = false;                   // keeps world up whatever the object's rotation (the mover)
    bool axisAligned = false;               // ignores the object's rotation (terrain)
    std::shared_ptr<const void> keepAlive;  // data the shape points into
};

}  // namespace kh::detail
