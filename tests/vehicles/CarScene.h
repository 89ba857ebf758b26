/*
 * Builds a drivable car around the player rig so that vehicle tests can get in, drive, switch
 * views and get out. BuildCar creates the managers and the buttons first, because the car's
 * components refer to them, then the car with its children, and then one of two driving
 * controllers. The components are linked to each other directly and the handles are published at
 * the end, after which three frames run. Options such as the locked door must be set before
 * BuildCar is called.
 */
#pragma once
// The player rig and the shared managers with one car 3 m ahead of the player: a solid
// hull tagged "Car_Test", four wheels, a seat, an exit point off the left side, its camera,
// the door, the position keeper, the camera views and one driving controller, and the
// five pedals, the camera and exit buttons and an evacuation button on a canvas.
#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/ManagerScene.h"
#include "player/RigScene.h"
#include "vehicles/CameraPosition.h"
#include "vehicles/CarController.h"
#include "vehicles/CarController2.h"
#include "vehicles/GetInCar.h"
#include "vehicles/SavePositionCar.h"
#include "vehicles/SpawnCar.h"
#include "vehicles/VehicleSceneResets.h"

namespace kh::test {

// Used as the car's starting place and as the default for both the position keeper and the
// evacuation, so the three agree.
inline const Vec3 kCarPlace{0, 0.6f, 3.5f};
// The outside view: behind the car and above it, tilted down by 12 degrees.
inline const Vec3 kViewOne{0, 2.6f, -6.5f}, kViewOneEuler{12, 0, 0};
// The inside view has the same sideways and forward offset as the seat and lies 0.5 higher.
inline const Vec3 kViewTwo{-0.35f, 1.25f, 0.2f}, kViewTwoEuler{6, 0, 0};

// Chooses which driving component the car gets; a car never carries both.
enum class Controller { Fuller, Simple };

struct CarWorld : RigWorld {
    ManagerScene managers;
    Handle<Object> car, seat, exitPoint, carCamera, hud;
    Handle<Rigidbody> carBody;
    std::array<Handle<WheelCollider>, 4> wheels;
    Handle<GetInCar> door;
    Handle<SavePositionCar> keeper;
    Handle<CameraPosition> view;
    // BuildCar fills one of these two, according to the chosen kind. The other stays unset and
    // must not be used.
    Handle<CarController2> fuller;
    Handle<CarController> simple;
    Handle<SpawnCar> spawn;
    Handle<Button> forward, reverse, left, right, brake, cameraButton, exitButton;
    Handle<Text> speed;
    Handle<AudioSource> forwardSound, reverseSound, idleSound;
    // Read while the car is being built, so changing it after BuildCar has no effect on the door.
    bool lockedAtStart = false;

    void BuildCar(Controller kind = Controller::Fuller, bool gravity = true) {
        // Registered before the scene is built, so the resets are already known when it comes up.
        RegisterVehicleSceneResets();
        Build({0, 0.05f, 0}, true, [&](World& w) {
            // The managers and the buttons come before the car, because the door and the
            // controllers copy the button handles while they are wired. Handles filled later would
            // reach them empty.
            managers.Build(w);
            BuildButtons(w);
            Object& c = w.CreateObject("TestCar");
            c.SetPosition(kCarPlace);
            c.SetTag("Car_Test");
            auto& rb = c.AddComponent<Rigidbody>();
            rb.mass = 1200;
            // Tests can switch gravity off to keep the car from falling or settling onto its
            // wheels.
            rb.useGravity = gravity;
            auto& hull = c.AddComponent<BoxCollider>();
            hull.center = {0, 0.8f, 0};
            hull.size = {1.8f, 1.3f, 4.2f};
            // The order is front left, front right, rear left, rear right: negative x is left and
            // positive z is front. Both controllers rely on these indices.
            const Vec3 at[4] = {{-0.78f, 0.05f, 1.35f}, {0.78f, 0.05f, 1.35f}, {-0.78f, 0.05f, -1.3f}, {0.78f, 0.05f, -1.3f}};
            for (size_t i = 0; i < 4; ++i) {
                Object& wheel = w.CreateObject("Wheel" + std::to_string(i), &c);
                wheel.SetLocalPosition(at[i]);
                wheels[i] = &wheel.AddComponent<WheelCollider>();
            }
            Object& s = w.CreateObject("Seat", &c);
            s.SetLocalPosition({-0.35f, 0.75f, 0.2f});
            Object& e = w.CreateObject("ExitPoint", &c);
            // The hull is 1.8 wide and so reaches 0.9 to the side. At 1.5 the exit point lies 0.6
            // outside it, so the player is not put down inside the collider.
            e.SetLocalPosition({-1.5f, 0.3f, 0.2f});
            e.SetLocalEulerAngles({0, 180, 0});
            Object& cam = w.CreateObject("CarCamera", &c);
            cam.AddComponent<Camera>();
            forwardSound = &w.CreateObject("EngineForward", &c).AddComponent<AudioSource>();
            reverseSound = &w.CreateObject("EngineReverse", &c).AddComponent<AudioSource>();
            idleSound = &w.CreateObject("EngineIdle", &c).AddComponent<AudioSource>();

            auto& d = c.AddComponent<GetInCar>();
            d.carTag = "Car_Test";
            d.SetLockDoor(lockedAtStart);
            d.textButton = "СЕСТЬ";
            d.exitButton = exitButton;
            d.inputButtons = hud;
            d.player = body;
            d.seatTransform = &s;
            d.carCamera = &cam;
            d.exitTransforms = &e;
            d.hold = hold;
            auto& k = c.AddComponent<SavePositionCar>();
            k.carName = "Test";
            k.carPositionDefault = kCarPlace;
            // The door and its helpers refer to each other, so the links are set one by one as the
            // components come into being. The camera link follows below, once the view exists.
            d.savePositionCar = &k;
            auto& v = c.AddComponent<CameraPosition>();
            v.myCamera = &cam;
            v.positionOne = kViewOne;
            v.rotationOne = kViewOneEuler;
            v.positionTwo = kViewTwo;
            v.rotationTwo = kViewTwoEuler;
            v.button = cameraButton;
            v.getInCarScript = &d;
            d.cameraPosition = &v;
            // The controller is added after the door, the keeper and the view, when the seat, the
            // camera and the sounds it is given already exist.
            if (kind == Controller::Fuller) AddFuller(c, s, cam);
            else AddSimple(c, s, cam);

            Object& evacuate = w.CreateObject("Evacuate");
            auto& sp = evacuate.AddComponent<SpawnCar>();
            sp.carPositionDefault = kCarPlace;
            sp.seat = &s;
            sp.car = &d;
            sp.savePositionCar = &k;
            // The handles are filled from the builder's local references, which go out of scope
            // when the lambda returns.
            car = &c, seat = &s, exitPoint = &e, carCamera = &cam, carBody = &rb, door = &d, keeper = &k, view = &v,
            spawn = &sp;
        });
        Frames(3);
    }

    // A stand-in driver under the seat, without getting in.
    void SeatDriver() { world.CreateObject("Driver", seat.Get()); }

private:
    Button& MakeButton(World& w, Object& canvas, const char* name, Vec2 at) {
        Object& o = w.CreateObject(name, &canvas);
        o.AddComponent<RectTransform>().Place({0, 0}, at, {100, 100});
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }

    void BuildButtons(World& w) {
        Object& canvas = w.CreateObject("DrivingHUD");
        canvas.AddComponent<Canvas>();
        forward = &MakeButton(w, canvas, "Gas", {1700, 200});
        reverse = &MakeButton(w, canvas, "Reverse", {1500, 200});
        left = &MakeButton(w, canvas, "Left", {200, 200});
        right = &MakeButton(w, canvas, "Right", {400, 200});
        brake = &MakeButton(w, canvas, "Brake", {1500, 400});
        cameraButton = &MakeButton(w, canvas, "Camera", {200, 900});
        exitButton = &MakeButton(w, canvas, "Exit", {400, 900});
        // The exit button starts hidden, as nobody sits in the car yet.
        exitButton->GetObject().SetActive(false);
        speed = &w.CreateObject("Speed", &canvas).AddComponent<Text>();
        hud = &canvas;
    }

    // A template, because the two controllers are wired through fields of the same names. A
    // renamed field in either class stops the matching call from compiling.
    template <class C>
    void WirePedals(C& c, Object& s, Object& cam) {
        c.forwardButton = forward, c.reverseButton = reverse, c.leftButton = left, c.rightButton = right;
        c.brakeButton = brake;
        c.speedText = speed;
        c.seat = &s;
        c.carCamera = &cam;
        c.forwardSoundSource = forwardSound, c.reverseSoundSource = reverseSound;
        c.engineRunningSoundSource = idleSound;
        c.forwardPositionOne = kViewOne, c.forwardRotationOne = kViewOneEuler;
        // The reverse view mirrors the forward one: the same height and tilt, but in front of the
        // car at 6.5 and turned by 180 degrees, so it looks back along the car.
        c.reversePositionOne = {0, 2.6f, 6.5f}, c.reverseRotationOne = {12, 180, 0};
        // From the inside, driving backwards keeps the same view, so both directions get one
        // position and one rotation.
        c.forwardPositionTwo = c.reversePositionTwo = kViewTwo;
        c.forwardRotationTwo = c.reverseRotationTwo = kViewTwoEuler;
    }

    void AddFuller(Object& c, Object& s, Object& cam) {
        auto& f = c.AddComponent<CarController2>();
        WirePedals(f, s, cam);
        // Takes the wheels as an array in the order in which BuildCar made them.
        for (size_t i = 0; i < 4; ++i) f.wheelColliders[i] = wheels[i];
        fuller = &f;
    }

    void AddSimple(Object& c, Object& s, Object& cam) {
        auto& f = c.AddComponent<CarController>();
        WirePedals(f, s, cam);
        // This controller names its wheels one by one, so the indices have to follow the order of
        // the positions in BuildCar. Swapping 1 and 2 would mix up front and rear.
        f.frontLeftWheelCollider = wheels[0], f.frontRightWheelCollider = wheels[1];
        f.rearLeftWheelCollider = wheels[2], f.rearRightWheelCollider = wheels[3];
        simple = &f;
    }
};

}  // namespace kh::test
