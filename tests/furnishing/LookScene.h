#pragma once
// A camera at eye height with solid boxes in front of it, for components that act on
// what the look ray hits.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace kh::test {

class LookScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override { Log::SetQuiet(true); }

    // Objects made by `build` join the scene with the camera; the first frame runs.
    void Build(const std::function<void(World&)>& build) {
        world.BuildScene("look", [&](World& w) {
            Object& eye = w.CreateObject("MainCamera");
            eye.SetTag("MainCamera");
            eye.SetPosition({0, 1.6f, 0});
            eye.AddComponent<Camera>();
            camera = &eye;
            build(w);
        });
        Frames(1);
    }
    static Object& Box(World& w, const char* name, Vec3 at, Vec3 size = {1, 1, 0.1f}) {
        Object& o = w.CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    void LookAt(const Object& target) {
        camera->SetRotation(Quat::LookRotation(target.Position() - camera->Position()));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }

    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    Handle<Object> camera;
};

}  // namespace kh::test
