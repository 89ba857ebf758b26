/*
 * Turns touches and the joystick into walking, looking and jumping. Update reads the touches into
 * rightFingerId and lookInput; FixedUpdate moves the body, updates gravity and turns the view from
 * those fields. gravityForce links the jump button, GameGravity and MovePlayer, which applies it
 * as the vertical part of the move. A body that falls below kFallLimit is teleported up with its
 * mover switched off.
 */
#include "player/PlayerController.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Joystick.h"
#include "platform/util/Noise.h"
#include "player/SavePositionPlayer.h"

namespace kh {

void PlayerController::RegisterSceneResets() {
    SceneStatics::OnSceneLoad(&stopRotate, [] { stopRotate = false; });
}

void PlayerController::Start() {
    characterController = GetObject().GetComponent<CharacterController>();
    rightFingerId = -1;
    cameraSensitivity = PreferenceStore::HasKey("SensitivitySave") ? PreferenceStore::GetFloat("SensitivitySave")
                                                                     : kDefaultSensitivity;
    if (player) holderRestPosition = player->LocalPosition();
}

void PlayerController::Update() {
    GetTouchInput();
    Vec3 p = GetObject().Position();
    if (p.y < kFallLimit) StartRoutine(c_ChangePosition({p.x, kRecoveryHeight, p.z}));
}

void PlayerController::FixedUpdate() {
    float dt = Time::DeltaTime();
    // Moving comes before gravity: OnClickJump sets gravityForce while the body is still grounded,
    // and GameGravity run first would replace the 2.5 with -1 before the body had left the ground.
    MovePlayer(dt);
    GameGravity(dt);
    LookAround();
}

void PlayerController::ResetInputControl() {
    // GetTouchInput skips touches while the look is locked and so can miss the lift of this
    // finger; a stale id would then keep new fingers from being claimed, since Began needs -1.
    rightFingerId = -1;
    lookInput = {};
}

void PlayerController::OnClickJump() {
    if (characterController && characterController->IsGrounded()) gravityForce = jumpPower;
}

void PlayerController::GetTouchInput() {
    if (stopRotate) return;
    // Read every frame: a turned phone or a resized window moves the split.
    halfScreenWidth = float(Input::ScreenWidth() / 2);
    for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                if (t.position.x > halfScreenWidth && rightFingerId == -1) rightFingerId = t.fingerId;
                break;
            case TouchPhase::Moved:
                if (t.fingerId == rightFingerId) lookInput = t.deltaPosition * (cameraSensitivity * Time::DeltaTime());
                break;
            case TouchPhase::Stationary:
                // A resting finger must clear the last delta, or LookAround would go on turning
                // the view by it.
                if (t.fingerId == rightFingerId) lookInput = {};
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (t.fingerId == rightFingerId) rightFingerId = -1;
                break;
        }
    }
}

bool PlayerController::Carrying() const { return holdTransform && holdTransform->ChildCount() > 0; }

Vec3 PlayerController::IdleSwayOffset() const {
    if (Carrying()) return {};
    float t = float(Time::TimeSinceStart()) * shakeSpeed;
    float half = shakeAmount * 0.5f;
    return {Noise::Perlin(t, 0) * shakeAmount - half, 0, Noise::Perlin(0, t) * shakeAmount - half};
}

void PlayerController::MovePlayer(float dt) {
    float h = joystick ? joystick->Horizontal() : 0.0f;
    float v = joystick ? joystick->Vertical() : 0.0f;
    const Object& body = GetObject();
    // speedMove scales the vertical part too, so a jumpPower of 2.5 at speed 4 starts at 10 units
    // per second.
    moveVector = body.Right() * h + body.Forward() * v + body.Up() * gravityForce;
    if (characterController) characterController->Move(moveVector * (speedMove * dt));

    Vec3 holderOffset = IdleSwayOffset();
    if (std::fabs(h) <= kDeadZone && std::fabs(v) <= kDeadZone) {
        // isWalking is still set only on the first still step after a walk, so the position is
        // saved once per stop.
        if (isWalking) {
            if (characterController) SavePositionPlayer::SavePlayerPosition(*characterController);
            isWalking = false;
        }
        if (walkSound && walkSound->IsPlaying()) walkSound->Stop();
        if (player) player->SetLocalPosition(holderRestPosition + holderOffset);
        return;
    }

    if (!isWalking) {
        walkTimeCounter = 0;
        isWalking = true;
    }
    walkTimeCounter += dt;
    // At speedMove 4 the sine's argument grows by 8 per second, one bob about every 0.79 seconds.
    holderOffset.y += amplitude * std::sin(walkTimeCounter * speedMove * 2);
    if (player) player->SetLocalPosition(holderRestPosition + holderOffset);

    stepTimer += dt;
    if (stepTimer >= stepInterval) {
        stepTimer = 0;
        if (characterController && characterController->IsGrounded() && walkSound && !walkSound->IsPlaying())
            walkSound->Play();
    }
}

void PlayerController::GameGravity(float dt) {
    if (characterController && characterController->IsGrounded())
        gravityForce = kGroundedGravity;
    else
        gravityForce += dt * kGravityPerSecond;
}

void PlayerController::LookAround() {
    if (rightFingerId == -1 || stopRotate) return;
    cameraPitch = Clamp(cameraPitch - lookInput.y, -90.0f, 90.0f);
    // Pitch turns only the camera and yaw turns the body, so the Forward and Right that MovePlayer
    // uses follow the look without tilting.
    if (cameraTransform) cameraTransform->SetLocalRotation(Quat::Euler(cameraPitch, 0, 0));
    GetObject().Rotate({0, lookInput.x, 0});
}

// The mover is off around the teleport: it would otherwise undo a position set from outside.
Routine PlayerController::c_ChangePosition(Vec3 position) {
    if (characterController) characterController->SetEnabled(false);
    co_await NextFrame{};
    GetObject().SetPosition(position);
    co_await NextFrame{};
    if (characterController) characterController->SetEnabled(true);
}

}  // namespace kh
