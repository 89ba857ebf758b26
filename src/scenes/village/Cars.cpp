// The village's three cars: the grandfather's pickup (waiting for its wheel), дед Пётр's
// sedan for sale and the orange truck earned with adverts. Each has one solid hull on its
// body, four physics wheels and four drawn ones, a seat, an exit point by the driver's
// door, its own camera (off until the player gets in), engine and door sounds, and its
// evacuation button on the panel built with the driving interface.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/GemeObjectType.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarsData.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/CameraPosition.h"
#include "vehicles/CarController.h"
#include "vehicles/CarController2.h"
#include "vehicles/GetInCar.h"
#include "vehicles/SavePositionCar.h"
#include "vehicles/SpawnCar.h"

namespace kh::village {
namespace {

const Color kTrim{0.12f, 0.12f, 0.13f};
const Color kLamp{0.98f, 0.94f, 0.78f};
const Color kTail{0.75f, 0.1f, 0.08f};

// The position is the centre of the box, in the coordinates of the mesh being built.
void Box(MeshBuilder& m, Vec3 size, Vec3 at, Color c) {
    m.Add(*Primitives::Box(size), Mat4::TRS(at, {}, {1, 1, 1}), c);
}

// An open cab: four pillars and a roof, so the cab view looks out over the dashboard.
void Cab(MeshBuilder& m, float width, float front, float back, float bottom, float roof, Color c) {
    // The pillars are 0.08 thick and stand 0.05 in from the sides, so the roof overhangs them by
    // 0.01. The extra 0.1 of roof length does the same at the front and back. For the sedan,
    // pillars at 0.95 and -1.15 give a roof 2.2 long centred at -0.1, on pillars 0.67 high.
    float h = roof - bottom, x = width / 2 - 0.05f;
    for (float px : {-x, x})
        for (float pz : {front, back}) Box(m, {0.08f, h, 0.08f}, {px, bottom + h / 2, pz}, c);
    Box(m, {width, 0.06f, front - back + 0.1f}, {0, roof + 0.03f, (front + back) / 2}, c);
}

// The drawn body, around the hull box (x across, z forward, y up from the body's origin).
std::shared_ptr<const Mesh> BodyMesh(const CarModel& car) {
    MeshBuilder m;
    // The lower body is 0.55 high in all three kinds, which is why its centre is at b + 0.275 and
    // the deck at b + 0.55. Change one of these numbers and the cab, the bed and the dashboard no
    // longer sit on the body.
    float w = car.hullSize.x, len = car.hullSize.z, b = kHullBottom;
    float deck = b + 0.55f;  // the top of the lower body, where the cab stands
    switch (car.kind) {
        case CarKind::Sedan:
            Box(m, {w, 0.55f, len}, {0, b + 0.275f, 0}, car.paint);
            Cab(m, w - 0.1f, 0.95f, -1.15f, deck, b + 1.22f, car.paint);
            break;
        case CarKind::Pickup:
            Box(m, {w, 0.55f, len}, {0, b + 0.275f, 0}, car.paint);
            Cab(m, w - 0.06f, 1.0f, -0.45f, deck, b + 1.3f, car.paint);
            Box(m, {w - 0.06f, 0.7f, 0.08f}, {0, deck + 0.35f, -0.45f}, car.paint);  // the cab's back wall
            // The open cargo bed behind the cab.
            Box(m, {0.08f, 0.35f, 1.8f}, {-w / 2 + 0.04f, deck + 0.17f, -1.4f}, car.paint);
            // The bed's side walls run from z -0.5 to -2.3 whatever the hull's length, while the
            // tailgate follows the hull's rear end. A longer pickup therefore needs longer walls.
            // Their centre at 0.17 for a height of 0.35 sinks them 0.005 into the deck, so no gap
            // shows.
            Box(m, {0.08f, 0.35f, 1.8f}, {w / 2 - 0.04f, deck + 0.17f, -1.4f}, car.paint);
            Box(m, {w, 0.35f, 0.08f}, {0, deck + 0.17f, -len / 2 + 0.04f}, car.paint);
            break;
        case CarKind::Truck:
            // The truck's lower body is in the trim colour; only the cab and the bonnet take the
            // car's paint.
            Box(m, {w, 0.55f, len}, {0, b + 0.275f, 0}, kTrim);
            Cab(m, w, 1.2f, -0.3f, deck, b + 1.5f, car.paint);
            Box(m, {w, 0.35f, 1.0f}, {0, deck + 0.17f, 1.75f}, car.paint);  // the bonnet
            // The load box spans z -2.25 to -0.35, so it ends just behind the cab's rear pillars
            // at -0.3.
            Box(m, {w, 0.7f, 1.9f}, {0, deck + 0.35f, -1.3f}, Color{0.35f, 0.42f, 0.24f});
            break;
    }
    // The lamps are 0.04 deep, and with 0.01 added to the hull's half length they stand 0.03 out
    // of the body instead of being buried in its face. The rear uses the same value with the sign
    // turned.
    float front = len / 2 + 0.01f;
    Box(m, {0.3f, 0.14f, 0.04f}, {-w / 2 + 0.3f, b + 0.4f, front}, kLamp);
    Box(m, {0.3f, 0.14f, 0.04f}, {w / 2 - 0.3f, b + 0.4f, front}, kLamp);
    Box(m, {0.26f, 0.12f, 0.04f}, {-w / 2 + 0.28f, b + 0.4f, -front}, kTail);
    Box(m, {0.26f, 0.12f, 0.04f}, {w / 2 - 0.28f, b + 0.4f, -front}, kTail);
    // The bumpers stand out 0.02 at each side and 0.06 at the ends, level with the bottom of the
    // body.
    Box(m, {w + 0.04f, 0.14f, 0.2f}, {0, b + 0.07f, front - 0.05f}, kTrim);
    Box(m, {w + 0.04f, 0.14f, 0.2f}, {0, b + 0.07f, -front + 0.05f}, kTrim);
    // The dashboard the cab view looks over.
    Box(m, {w - 0.2f, 0.16f, 0.3f}, {0, deck + 0.08f, 0.8f}, kTrim);
    return m.Build(std::string("CarBody_") + car.name);
}

// A tyre with a hub, its axle along x.
std::shared_ptr<const Mesh> WheelMesh() {
    MeshBuilder m;
    // The cylinder's axis is upright by default; a quarter turn about z lays it along x.
    Quat axle = Quat::Euler({0, 0, 90});
    m.Add(*Primitives::Cylinder(kWheelRadius, kWheelWidth, 20), Mat4::TRS({}, axle, {1, 1, 1}), kTrim);
    // The hub is 0.02 wider than the tyre, so it shows 0.01 on either side.
    m.Add(*Primitives::Cylinder(kWheelRadius * 0.55f, kWheelWidth + 0.02f, 12), Mat4::TRS({}, axle, {1, 1, 1}),
          Color{0.7f, 0.7f, 0.68f});
    return m.Build("CarWheel");
}

std::shared_ptr<const Mesh> SteeringWheelMesh() {
    MeshBuilder m;
    // Turned about x so that the rim faces along z, towards the driver. The crossbar is set back
    // by 0.01 and so stands out of the rim on the driver's side.
    m.Add(*Primitives::Cylinder(0.19f, 0.03f, 16), Mat4::TRS({}, Quat::Euler({90, 0, 0}), {1, 1, 1}), kTrim);
    Box(m, {0.36f, 0.04f, 0.04f}, {0, 0, -0.01f}, Color{0.3f, 0.3f, 0.3f});
    return m.Build("SteeringWheel");
}

// The same index means the same corner in both arrays: front left, front right, rear left, rear
// right. The controllers are wired by these indices, so the order must not change.
struct Wheels {
    Handle<WheelCollider> physics[4];
    Handle<Object> drawn[4];
};

// Indices 0 and 1 are the front wheels.
Wheels BuildWheels(const SceneNode& car) {
    const Vec3 at[4] = {{-kWheelX, kWheelY, kFrontAxleZ}, {kWheelX, kWheelY, kFrontAxleZ},
                        {-kWheelX, kWheelY, kRearAxleZ}, {kWheelX, kWheelY, kRearAxleZ}};
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    auto paint = SceneArt::Paint("CarWheel", Color::White());
    Wheels w;
    for (int i = 0; i < 4; ++i) {
        // The collider and the drawn wheel are separate children of the car, so a wheel can be
        // hidden without taking away its physics.
        SceneNode physics = car.Child(std::string("Wheel") + names[i]);
        physics.At(at[i]);
        auto& wheel = physics.Add<WheelCollider>();
        wheel.radius = kWheelRadius;
        wheel.suspensionDistance = kSuspension;
        w.physics[i] = &wheel;
        SceneNode drawn = car.Child(std::string("WheelMesh") + names[i]);
        // Half the suspension distance below the collider's node: the wheel is first drawn at the
        // middle of its travel.
        drawn.At(at[i] + Vec3{0, -kSuspension / 2, 0});
        drawn.Add<MeshRenderer>(WheelMesh(), paint);
        w.drawn[i] = &drawn.Obj();
    }
    return w;
}

// Puts the source on a child node of its own, so each sound of a car can be played and stopped
// apart from the others. Nothing is started here.
AudioSource& Sound(const SceneNode& car, std::string name, SoundBank::Clip clip, bool loop) {
    SceneNode node = car.Child(std::move(name));
    auto& source = node.Add<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.spatial = true;
    source.minDistance = 4;
    source.maxDistance = 60;
    return source;
}

// What BuildCar has made so far, handed to whichever controller the car gets. The seat, the
// camera, the wheels and the engine sounds must be filled in before the controller is added.
struct CarParts {
    Handle<Object> seat, camera, steeringWheel, centre;
    Handle<AudioSource> forward, reverse, idle;
    Wheels wheels;
};

// A template because CarController and CarController2 name these members alike. Renaming one of
// them in a single controller stops this from compiling.
template <class C>
void WireController(SceneBuilder& b, Village& v, C& c, const CarParts& p) {
    const DrivingUi& d = v.driving;
    b.Ref(c, "forwardButton", c.forwardButton, d.forward.Get());
    b.Ref(c, "reverseButton", c.reverseButton, d.reverse.Get());
    b.Ref(c, "leftButton", c.leftButton, d.left.Get());
    b.Ref(c, "rightButton", c.rightButton, d.right.Get());
    b.Ref(c, "brakeButton", c.brakeButton, d.brake.Get());
    b.Ref(c, "speedText", c.speedText, d.speedLabel.Get());
    b.Ref(c, "seat", c.seat, p.seat.Get());
    b.Ref(c, "carCamera", c.carCamera, p.camera.Get());
    c.forwardSoundSource = p.forward;
    c.reverseSoundSource = p.reverse;
    c.engineRunningSoundSource = p.idle;
    c.forwardRotationOne = kForwardRotationOne;
    c.forwardPositionOne = kForwardPositionOne;
    c.reverseRotationOne = kReverseRotationOne;
    c.reversePositionOne = kReversePositionOne;
    // The second view is the same for driving forward and in reverse; only the first view has
    // separate values.
    c.forwardRotationTwo = c.reverseRotationTwo = kRotationTwo;
    c.forwardPositionTwo = c.reversePositionTwo = kPositionTwo;
}

void AddPickupController(SceneBuilder& b, Village& v, const SceneNode& car, const CarParts& p) {
    auto& c = car.Add<CarController>();
    WireController(b, v, c, p);
    c.motorForce = 900;
    c.brakeF = 4000;
    c.forwardMaxSpeed = 90;
    c.reverseMaxSpeed = 25;
    c.maxSteeringAngle = 30;
    c.directionForward = 1;
    c.directionReverse = -1;
    // Here each wheel has a named field, so the indices are spelled out in the order BuildWheels
    // uses.
    c.frontLeftWheelCollider = p.wheels.physics[0];
    c.frontRightWheelCollider = p.wheels.physics[1];
    c.rearLeftWheelCollider = p.wheels.physics[2];
    c.rearRightWheelCollider = p.wheels.physics[3];
    c.frontLeftWheelTransform = p.wheels.drawn[0];
    c.frontRightWheelTransform = p.wheels.drawn[1];
    c.rearLeftWheelTransform = p.wheels.drawn[2];
    c.rearRightWheelTransform = p.wheels.drawn[3];
    c.steer = p.steeringWheel;
    // The rear-left wheel is the one the grandfather is missing: fitted by his quest.
    p.wheels.drawn[2]->SetName("FittedWheel");
    // Only the drawn wheel is hidden. Its collider stays active, so the car still has four physics
    // wheels while one is missing from sight.
    p.wheels.drawn[2]->SetActive(false);
    b.KeyName(*p.wheels.drawn[2]);
    SceneNode cargo = car.Child("CargoPlatform").KeyName();
    // The platform is 0.07 above the deck, which is at 0.55, and its z lies within the bed's
    // walls.
    cargo.At({0, kHullBottom + 0.62f, -1.25f});
}

// Serves both the sedan and the truck; the flag chooses the drive and the figures.
void AddController2(SceneBuilder& b, Village& v, const SceneNode& car, const CarParts& p, bool truck) {
    auto& c = car.Add<CarController2>();
    WireController(b, v, c, p);
    for (int i = 0; i < 4; ++i) {
        c.wheelColliders[size_t(i)] = p.wheels.physics[i];
        c.wheelMeshes[size_t(i)] = p.wheels.drawn[i];
    }
    c.steeringWheel = p.steeringWheel;
    b.Ref(c, "centerOfMass", c.centerOfMass, p.centre.Get());
    // The truck sets fewer values than the sedan: its brake force, steering speed, steering wheel
    // angle and engine pitch stay at the component's defaults.
    if (truck) {
        c.driveType = CarController2::DriveType::AllWheelDrive;
        c.maxMotorTorque = 2500;
        c.maxSpeedForward = 45;
        c.maxSpeedReverse = 15;
    } else {
        c.driveType = CarController2::DriveType::RearWheelDrive;
        c.maxMotorTorque = 1500;
        c.maxSpeedForward = 140;
        c.maxSpeedReverse = 50;
        c.brakeF = 3000;
        c.steeringSpeed = 5;
        c.maxSteeringWheelAngle = 450;
        c.enginePitch = 1;
    }
}

// Builds one car from its model, in an order that matters: body and parts, the controller that
// uses them, the door, then the position keeper, the camera view and the evacuation, which refer
// back to what came before. The on-foot interface, the player rig and the driving interface must
// exist already, and evacuate must not be null.
GetInCar& BuildCar(SceneBuilder& b, Village& v, const CarModel& model, Button* evacuate) {
    SceneNode car = b.Root(model.name).KeyName();
    car.At(model.position).Turned(model.euler);
    car.Add<Rigidbody>().mass = model.mass;
    auto& hull = car.Add<BoxCollider>();
    // Lifts the hull so that its underside is at kHullBottom, the same base BodyMesh draws from.
    // This keeps the collider and the drawn body aligned.
    hull.center = {0, kHullBottom + model.hullSize.y / 2, 0};
    hull.size = model.hullSize;
    car->SetTag(model.tag);
    car.Add<GemeObjectType>().type = "Car";

    SceneNode body = car.Child("Body");
    body.Add<MeshRenderer>(BodyMesh(model),
                           SceneArt::Paint(std::string("Car_") + model.name, Color::White()));

    CarParts p;
    p.wheels = BuildWheels(car);
    SceneNode seat = car.Child("Seat");
    seat.At(kSeat);
    p.seat = &seat.Obj();
    SceneNode centre = car.Child("CentreOfMass");
    centre.At({0, 0.3f, 0.1f});
    p.centre = &centre.Obj();
    SceneNode steering = car.Child("SteeringWheel");
    // In line with the seat, 0.3 above the deck and just behind the dashboard, whose rear face is
    // at z 0.65.
    steering.At({kSeat.x, kHullBottom + 0.85f, 0.6f}).Turned({-20, 0, 0});
    steering.Add<MeshRenderer>(SteeringWheelMesh(), SceneArt::Paint("CarTrim", Color::White()));
    p.steeringWheel = &steering.Obj();
    SceneNode exit = car.Child("ExitPoint");
    exit.At(kExitPoint).Turned({0, 180, 0});  // +x points away from the driver's door

    SceneNode cameraNode = car.Child(std::string(model.name) + "Camera").KeyName();
    // The controller and CameraPosition below get these same constants as their first forward
    // view, so the camera begins where they expect it.
    cameraNode.At(kForwardPositionOne).Turned(kForwardRotationOne);
    auto& camera = cameraNode.Add<Camera>();
    camera.farClipPlane = kCarCameraFar;
    camera.depth = 1;
    p.camera = &cameraNode.Obj();

    p.forward = &Sound(car, "EngineForward", SoundBank::EngineHum(), true);
    p.reverse = &Sound(car, "EngineReverse", SoundBank::EngineHum(), true);
    p.idle = &Sound(car, "EngineIdle", SoundBank::EngineHum(), true);
    auto& doorSound = Sound(car, "DoorSound", SoundBank::CarDoor(), false);

    if (model.kind == CarKind::Pickup) AddPickupController(b, v, car, p);
    else AddController2(b, v, car, p, model.kind == CarKind::Truck);

    auto& door = car.Add<GetInCar>();
    door.carTag = model.tag;
    door.textButton = kGetInCaption;
    door.spriteButton = Icons::Get(Icon::Sit);
    door.maxDistanceRay = kGetInReach;
    // All three cars begin locked, the pickup included.
    door.SetLockDoor(true);
    b.Ref(door, "universalButton", door.universalButton, v.ui.actionButton.Get());
    b.Ref(door, "exitButton", door.exitButton, v.driving.exit.Get());
    b.Ref(door, "inputButtons", door.inputButtons, v.driving.hud.Get());
    b.Ref(door, "player", door.player, v.rig.body.Get());
    b.Ref(door, "seatTransform", door.seatTransform, p.seat.Get());
    b.Ref(door, "carCamera", door.carCamera, p.camera.Get());
    b.Ref(door, "exitTransforms", door.exitTransforms, &exit.Obj());
    b.Ref(door, "hold", door.hold, v.rig.holdPoint.Get());
    // The on-foot controls that give way to the pedals; the messages, the money, the needs
    // and the evacuation button stay.
    std::vector<Object*> onFoot;
    // The controls are found by name under the on-foot canvas, and a name that isn't found is
    // skipped without a word. A renamed control, or a backpack button built after the cars, would
    // stay on screen while driving.
    for (const char* name : {"Joystick", "JumpButton", "BackpackButton", "AimDot"})
        if (Object* o = v.ui.canvas->GetObject().Find(name)) onFoot.push_back(o);
    b.Ref(door, "gameObjectsOff", door.gameObjectsOff, onFoot);
    door.sound = SoundBank::CarDoor();
    door.audioSource = &doorSound;

    auto& keeper = car.Add<SavePositionCar>();
    keeper.carName = model.name;
    // The keeper and the evacuation below both take their defaults from the model, so moving a car
    // in the data moves both.
    keeper.carPositionDefault = model.position;
    keeper.carRotationDefault = model.euler;
    b.UniqueKey("car name", model.name, car.Obj());
    door.savePositionCar = &keeper;

    auto& view = car.Add<CameraPosition>();
    b.Ref(view, "myCamera", view.myCamera, p.camera.Get());
    view.positionOne = kForwardPositionOne;
    view.rotationOne = kForwardRotationOne;
    view.positionTwo = kPositionTwo;
    view.rotationTwo = kRotationTwo;
    b.Ref(view, "button", view.button, v.driving.camera.Get());
    b.Ref(view, "getInCarScript", view.getInCarScript, &door);
    // The door and the view refer to each other, so this half of the link has to wait until the
    // view exists.
    door.cameraPosition = &view;

    // The component sits on the evacuation button's object, not on the car, and reaches the car
    // through its door, seat and keeper.
    auto& spawn = b.Node(evacuate->GetObject()).Add<SpawnCar>();
    spawn.carPositionDefault = model.position;
    spawn.carRotationDefault = model.euler;
    b.Ref(spawn, "seat", spawn.seat, p.seat.Get());
    b.Ref(spawn, "car", spawn.car, &door);
    b.Ref(spawn, "savePositionCar", spawn.savePositionCar, &keeper);
    evacuate->onClick.AddPersistentListener(&spawn, &SpawnCar::OnClickSpawn);
    // Kept for BuildSeller, which hands it to the sale; the other two cars are not sold there.
    if (model.kind == CarKind::Sedan) v.cars.sedanSpawn = &spawn;
    return door;
}

}  // namespace

// The handles and the evacuation buttons are matched to kCars by index: 0 the pickup, 1 the sedan,
// 2 the truck. Reordering that table would give a car another one's button. Call this before
// BuildCarSellers, which reads the handles set here.
void BuildCars(SceneBuilder& b, Village& v) {
    const DrivingUi& d = v.driving;
    v.cars.pickup = &BuildCar(b, v, kCars[0], d.evacuatePickup.Get());
    v.cars.sedan = &BuildCar(b, v, kCars[1], d.evacuateSedan.Get());
    v.cars.truck = &BuildCar(b, v, kCars[2], d.evacuateTruck.Get());
}

}  // namespace kh::village
