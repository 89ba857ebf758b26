#pragma once
// The first-person walker: the on-screen joystick walks, a finger dragged on the right
// half of the screen looks, the jump button jumps. Adds the walking head bob, the idle
// sway of the view and footsteps, and saves the position whenever a walk ends.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class AudioSource;
class CharacterController;
class Joystick;
class Object;

class PlayerController : public Component {
public:
    KH_COMPONENT(PlayerController)

    // |axis| at or below this on both axes counts as standing still.
    static constexpr float kDeadZone = 0.1f;
    static constexpr float kGroundedGravity = -1.0f;  // keeps the capsule pressed to the ground
    static constexpr float kGravityPerSecond = -10.0f;
    static constexpr float kFallLimit = -5.0f;
    static constexpr float kRecoveryHeight = 35.0f;
    static constexpr float kDefaultSensitivity = 3.0f;
    // Written only by the settings screen's slider; read here at start.
    static constexpr const char* kSensitivityKey = "SensitivitySave";
    // The stored look sensitivity, or the default when none is stored or it is not a
    // positive number (with a diagnostic).
    static float StoredSensitivity();

    float speedMove = 4.0f;
    float jumpPower = 2.5f;
    Handle<Joystick> joystick;
    Handle<Object> cameraTransform;  // receives the pitch
    float cameraSensitivity = kDefaultSensitivity;
    Handle<Object> player;  // the camera holder: head bob and idle sway
    float shakeSpeed = 1.0f;
    float shakeAmount = 0.1f;
    float amplitude = 0.05f;
    Handle<AudioSource> walkSound;  // may be absent
    float stepTimer = 0.0f;
    float stepInterval = 0.5f;
    Handle<Object> holdTransform;  // the sway runs only while nothing hangs here
    float gravityForce = 0.0f;
    Vec3 moveVector{};
    Handle<CharacterController> characterController;
    int rightFingerId = -1;
    float halfScreenWidth = 0.0f;
    Vec2 lookInput{};
    float cameraPitch = 0.0f;
    float walkTimeCounter = 0.0f;
    bool isWalking = false;
    // The camera holder's local position at start. Bob and sway are offsets from it, so
    // the holder never wanders away from the body however long the game runs.
    Vec3 holderRestPosition{};

    // The look lock every full-screen panel sets while it is open.
    static inline bool stopRotate = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Forgets the look finger and its last delta; call whenever the look lock is
    // released or control comes back to the player.
    void ResetInputControl();
    // Bound to the jump button.
    void OnClickJump();

    // Scene loads put the look lock back to free (a new game must not start frozen).
    static void RegisterSceneResets();

private:
    void GetTouchInput();
    void MovePlayer(float dt);
    void GameGravity(float dt);
    void LookAround();
    Vec3 IdleSwayOffset() const;
    bool Carrying() const;
    Routine c_ChangePosition(Vec3 position);
};

}  // namespace kh
