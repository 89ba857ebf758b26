// The player: a capsule body tagged "Player" that walks and turns, the camera holder at
// eye height that bobs, the main camera that pitches, and the hold point in front of it.
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerController.h"
#include "player/SavePositionPlayer.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildPlayerRig(SceneBuilder& b, Village& v) {
    SceneNode body = b.Root("Player").KeyName().Tag("Player").At(kSpawn).Turned({0, kSpawnYaw, 0});
    auto& mover = body.Add<CharacterController>();
    mover.height = kBodyHeight;
    mover.radius = kBodyRadius;
    mover.center = {0, kBodyHeight / 2, 0};
    mover.stepOffset = kStepOffset;
    mover.slopeLimit = kSlopeLimit;

    SceneNode holder = body.Child("CameraHolder").KeyName().At({0, kEyeHeight, 0});
    SceneNode camera = holder.Child("MainCamera").KeyName().Tag("MainCamera").Turned({kSpawnPitch, 0, 0});
    auto& view = camera.Add<Camera>();
    view.fieldOfView = kFieldOfView;
    view.nearClipPlane = 0.1f;
    view.farClipPlane = kFarClip;
    SceneNode hold = camera.Child("HoldPoint").KeyName().At(kHoldPoint);

    auto& footsteps = body.Add<AudioSource>();
    footsteps.clip = SceneArt::FootstepClip();
    footsteps.volume = kFootstepVolume;

    auto& controller = body.Add<PlayerController>();
    controller.speedMove = kSpeedMove;
    controller.jumpPower = kJumpPower;
    controller.amplitude = kBobAmplitude;
    controller.cameraPitch = kSpawnPitch;
    b.Ref(controller, "joystick", controller.joystick, v.ui.joystick.Get());
    b.Ref(controller, "cameraTransform", controller.cameraTransform, &camera.Obj());
    b.Ref(controller, "player", controller.player, &holder.Obj());
    b.Ref(controller, "holdTransform", controller.holdTransform, &hold.Obj());
    controller.walkSound = &footsteps;
    if (Button* jump = v.ui.jumpButton.Get()) jump->onClick.AddPersistentListener(&controller, &PlayerController::OnClickJump);

    auto& saver = body.Add<SavePositionPlayer>();
    b.Ref(saver, "characterController", saver.characterController, &mover);
    saver.playerPositionDefault = kSpawn;

    v.rig.body = &body.Obj();
    v.rig.mover = &mover;
    v.rig.controller = &controller;
    v.rig.cameraHolder = &holder.Obj();
    v.rig.camera = &camera.Obj();
    v.rig.holdPoint = &hold.Obj();
}

}  // namespace kh::village
