#pragma once
// A test world with the real input, interface and physics systems, a floor, and the
// player rig (body, camera holder, camera, hold point) driven by an on-screen joystick.
#include <functional>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "player/SavePositionPlayer.h"

namespace kh::test {

constexpr float kFrame = 0.02f;  // one fixed step per frame

struct RigWorld {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();

    Handle<Object> body, holder, camera, hold;
    Handle<PlayerController> controller;
    Handle<CharacterController> mover;
    Handle<SavePositionPlayer> saver;

    // `spawn` is where SavePositionPlayer puts a new game's player (feet); `extra` adds
    // more of the scene in the same build.
    void Build(Vec3 spawn = {0, 0.05f, 0}, bool withFloor = true, const std::function<void(World&)>& extra = {}) {
        input.SetScreenSize(1920, 1080);  // the look half begins after x = 960
        world.BuildScene("rig", [&](World& w) {
            if (withFloor) {
                Object& floor = w.CreateObject("Floor");
                floor.SetPosition({0, -0.5f, 0});
                floor.AddComponent<BoxCollider>().size = {400, 1, 400};
            }
            Object& canvas = w.CreateObject("Ui");
            canvas.AddComponent<Canvas>();
            Object& pad = w.CreateObject("Joystick", &canvas);
            pad.AddComponent<RectTransform>().Place({0, 0}, {300, 300}, {200, 200});
            pad.AddComponent<Image>();
            auto& stick = pad.AddComponent<Joystick>();

            Object& b = w.CreateObject("Player");
            b.SetTag("Player");
            auto& m = b.AddComponent<CharacterController>();
            m.height = 1.8f;
            m.radius = 0.35f;
            m.center = {0, 0.9f, 0};
            Object& h = w.CreateObject("CameraHolder", &b);
            h.SetLocalPosition({0, 1.6f, 0});
            Object& c = w.CreateObject("MainCamera", &h);
            c.SetTag("MainCamera");
            c.AddComponent<Camera>();
            Object& hp = w.CreateObject("HoldPoint", &c);
            hp.SetLocalPosition({0.3f, -0.3f, 0.8f});
            auto& pc = b.AddComponent<PlayerController>();
            pc.joystick = &stick;
            pc.cameraTransform = &c;
            pc.player = &h;
            pc.holdTransform = &hp;
            auto& s = b.AddComponent<SavePositionPlayer>();
            s.characterController = &m;
            s.playerPositionDefault = spawn;
            body = &b, holder = &h, camera = &c, hold = &hp, controller = &pc, mover = &m, saver = &s;
            if (extra) extra(w);
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    void Seconds(float s) { Frames(int(s / kFrame + 0.5f)); }
    void Stick(Vec2 axes) {
        std::string error;
        ui.HoldJoystick(axes, error);
    }
};

}  // namespace kh::test
