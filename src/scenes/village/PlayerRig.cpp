// The player: a capsule body tagged "Player" that walks and turns, the camera holder at
// eye height that bobs, the main camera that pitches, and the hold point in front of it.
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerController.h"
#include "player/SavePositionPlayer.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneArt.h"
#include "scenes/village/HandPose.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr Color kSkin{0.93f, 0.74f, 0.6f}, kSleeve{0.25f, 0.32f, 0.45f};

// A right hand gripping from below and behind, the forearm in its sleeve reaching back
// towards the lower right of the view.
KitModel HandModel() {
    KitMesh k;
    const auto& paint = ArtMaterials::Paint();
    k.Cylinder(paint, {0.06f, -0.13f, -0.12f}, 0.045f, 0.3f, 8, kSleeve, {-100, -15, 0});
    k.Box(paint, {0.02f, -0.08f, -0.02f}, {0.085f, 0.035f, 0.1f}, kSkin, {0, 0, -20});  // the palm
    // Finger centres fall at x -0.005, 0.017, 0.039 and 0.061; boxes 0.02 wide leave gaps of
    // 0.002. Each is tinted 3% darker than the one before, down to 0.91 of the skin colour, which
    // helps tell them apart.
    for (int i = 0; i < 4; ++i)  // fingers curled round the front
        k.Box(paint, {-0.005f + 0.022f * float(i), -0.05f, 0.045f}, {0.02f, 0.06f, 0.022f}, kSkin * (1 - 0.03f * float(i)),
              {-20, 0, 0});
    k.Box(paint, {-0.035f, -0.055f, 0.0f}, {0.022f, 0.05f, 0.022f}, kSkin, {0, 0, 30});  // the thumb
    return k.Build("Hand");
}

// Hand and hold point are siblings under the camera at the same local position, so both follow its
// pitch, yet the hand is not among the hold point's children. The renderer starts disabled, and
// HandPose receives both it and the hold point.
void BuildHand(const SceneNode& camera, const SceneNode& hold) {
    SceneNode hand = camera.Child("Hand").At(kHoldPoint);
    MeshRenderer& renderer = ArtKit::Draw(hand.Obj(), HandModel());
    renderer.castShadows = false;
    renderer.SetEnabled(false);
    auto& pose = hand.Add<HandPose>();
    pose.hand = &renderer;
    pose.holdPoint = &hold.Obj();
}

}  // namespace

// Nests body, holder, camera and hold point, so each part inherits the motion of those above it:
// yaw is set on the body, pitch on the camera. The interface in `v.ui` has to be built first,
// because the joystick and jump button are taken from it here.
void BuildPlayerRig(SceneBuilder& b, Village& v) {
    SceneNode body = b.Root("Player").KeyName().Tag("Player").At(kSpawn).Turned({0, kSpawnYaw, 0});
    auto& mover = body.Add<CharacterController>();
    mover.height = kBodyHeight;
    mover.radius = kBodyRadius;
    // Half the height up, so the capsule's base sits at the body's origin and kSpawn means the
    // feet; a body 2 m tall would be centred at 1.
    mover.center = {0, kBodyHeight / 2, 0};
    mover.stepOffset = kStepOffset;
    mover.slopeLimit = kSlopeLimit;

    // A node of its own between body and camera, so the bob can move it without disturbing the
    // camera's pitch or the capsule.
    SceneNode holder = body.Child("CameraHolder").KeyName().At({0, kEyeHeight, 0});
    SceneNode camera = holder.Child("MainCamera").KeyName().Tag("MainCamera").Turned({kSpawnPitch, 0, 0});
    auto& view = camera.Add<Camera>();
    view.fieldOfView = kFieldOfView;
    view.nearClipPlane = 0.1f;
    view.farClipPlane = kFarClip;
    SceneNode hold = camera.Child("HoldPoint").KeyName().At(kHoldPoint);
    BuildHand(camera, hold);

    auto& footsteps = body.Add<AudioSource>();
    footsteps.clip = SceneArt::FootstepClip();
    footsteps.volume = kFootstepVolume;

    auto& controller = body.Add<PlayerController>();
    controller.speedMove = kSpeedMove;
    controller.jumpPower = kJumpPower;
    controller.amplitude = kBobAmplitude;
    // The same angle the camera node was turned to above; change one without the other and the
    // controller starts out disagreeing with the view.
    controller.cameraPitch = kSpawnPitch;
    b.Ref(controller, "joystick", controller.joystick, v.ui.joystick.Get());
    b.Ref(controller, "cameraTransform", controller.cameraTransform, &camera.Obj());
    // Despite its name, this reference takes the camera holder, not the body.
    b.Ref(controller, "player", controller.player, &holder.Obj());
    b.Ref(controller, "holdTransform", controller.holdTransform, &hold.Obj());
    controller.walkSound = &footsteps;
    // Without a jump button the rig is still built, only with no listener for jumping.
    if (Button* jump = v.ui.jumpButton.Get()) jump->onClick.AddPersistentListener(&controller, &PlayerController::OnClickJump);

    auto& saver = body.Add<SavePositionPlayer>();
    b.Ref(saver, "characterController", saver.characterController, &mover);
    saver.playerPositionDefault = kSpawn;

    // Published last, once every part exists; code that reads `v.rig` has to run after this
    // function.
    v.rig.body = &body.Obj();
    v.rig.mover = &mover;
    v.rig.controller = &controller;
    v.rig.cameraHolder = &holder.Obj();
    v.rig.camera = &camera.Obj();
    v.rig.holdPoint = &hold.Obj();
}

}  // namespace kh::village
