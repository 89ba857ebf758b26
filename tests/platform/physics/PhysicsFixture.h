#pragma once
// A world with physics and helpers that make scene objects with colliders in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"

namespace kh::test {

// Writes "enter <name>" / "exit <name>" for every trigger report on its object.
struct TriggerLog : Component {
    KH_COMPONENT(TriggerLog)
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(Collider& other) override { lines->push_back("enter " + other.GetObject().Name()); }
    void OnTriggerExit(Collider& other) override { lines->push_back("exit " + other.GetObject().Name()); }
};

struct PhysicsFixture : ::testing::Test {
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();

    Object& Make(const std::string& name, Vec3 position, Object* parent = nullptr) {
        Object& o = world.CreateObject(name, parent);
        o.SetPosition(position);
        return o;
    }
    Object& Box(const std::string& name, Vec3 position, Vec3 size, Object* parent = nullptr) {
        Object& o = Make(name, position, parent);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    Object& Trigger(const std::string& name, Vec3 position, Vec3 size, std::vector<std::string>* log) {
        Object& o = Box(name, position, size);
        o.GetComponent<BoxCollider>()->SetTrigger(true);
        o.AddComponent<TriggerLog>().lines = log;
        return o;
    }
    // A large flat floor whose top is at y = 0.
    Object& Floor(float half = 50) { return Box("floor", {0, -0.5f, 0}, {2 * half, 1, 2 * half}); }
    Rigidbody& Body(Object& o, float mass = 1, bool kinematic = false) {
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = mass;
        rb.SetKinematic(kinematic);
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // Name of what a ray hits, or "" for nothing.
    std::string RayName(Vec3 origin, Vec3 direction, float reach = 100,
                        uint32_t mask = kDefaultRaycastLayers) {
        RaycastHit hit;
        return Physics::Raycast(origin, direction, hit, reach, mask) ? hit.object->Name() : "";
    }
};

}  // namespace kh::test
