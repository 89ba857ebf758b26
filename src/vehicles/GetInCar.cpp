/*
 * Moves the player between walking and driving. Seat runs all its checks before it changes
 * anything, then parents the player to the seat and swaps the controls; Exit undoes those steps in
 * the same manner and saves where car and player stand. isPlayerInCar_ ties the two together,
 * since Exit does nothing until Seat has finished. Separately, Update keeps the car's body
 * kinematic or dynamic according to the lock and the player's hands.
 */
#include "vehicles/GetInCar.h"

#include "inventory/Hand.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "player/PlayerController.h"
#include "player/SavePositionPlayer.h"
#include "vehicles/CameraPosition.h"
#include "vehicles/SavePositionCar.h"

namespace kh {

namespace {
constexpr float kMessageSeconds = 2;
constexpr float kExitRayLength = 1;
}  // namespace

// A missing reference is only logged here; Seat and Exit test the ones they cannot do without and
// return early.
void GetInCar::Start() {
    if (carCamera) carCamera->SetActive(false);
    if (player) {
        playerController = player->GetComponent<PlayerController>();
        characterController = player->GetComponent<CharacterController>();
    }
    rb = GetObject().GetComponent<Rigidbody>();
    if (lights) lights->SetActive(false);
    if (!seatTransform || !exitTransforms || !carCamera || !player)
        Log::Error("GetInCar on " + GetObject().Name() + ": seat, exit point, camera or player missing");
}

void GetInCar::Update() {
    ButtonVisibilityHelper::ShowButton(
        *this, maxDistanceRay, [this](const RaycastHit& hit) { return hit.object && hit.object->CompareTag(carTag); },
        universalButton.Get(), isButtonActive, [this] { Seat(); }, textButton, spriteButton);
    // Polled every frame because the lock can change from outside through SetLockDoor, as
    // RewardMTZ does, without any call back to this class.
    HoldBody();
}

// Held still while anything is carried or while locked. Both conditions decide together
// on every change: deciding each on its own changes let a locked car turn dynamic after
// the player put an item away.
void GetInCar::HoldBody() {
    bool carrying = Hand::IsBusy(hold.Get());
    // holdApplied_ forces the first write. Without it, a player who starts with an item in hand
    // beside an unlocked car would match the initial values true and false, and the body would
    // never be made kinematic.
    if (holdApplied_ && carrying == previousState && lockDoor_ == previousStateDoor) return;
    previousState = carrying;
    previousStateDoor = lockDoor_;
    holdApplied_ = true;
    if (rb) rb->SetKinematic(carrying || lockDoor_);
}

// The lock is tested first, so a locked car shows its message whatever the view ray hits.
void GetInCar::Seat() {
    if (lockDoor_) {
        MessageManager::DisplayStaticMessage(kLockedMessage, kMessageSeconds);
        return;
    }
    Camera* eye = Camera::Main();
    if (!eye) return;
    const Object& view = eye->GetObject();
    RaycastHit hit;
    // Cast again at the press itself, so getting in depends on what the player looks at now and
    // not on when the button appeared.
    if (!Physics::Raycast(view.Position(), view.Forward(), hit, maxDistanceRay) || !hit.object ||
        !hit.object->CompareTag(carTag))
        return;
    if (Hand::IsBusy(hold.Get())) {
        MessageManager::DisplayStaticMessage(kHandBusyMessage, kMessageSeconds);
        return;
    }
    if (!player || !seatTransform) return;
    MovePlayerIn();
    if (Button* exit = exitButton.Get()) {
        exit->GetObject().SetActive(true);
        // Added on every entry, so Exit has to remove it; otherwise a second ride would run Exit
        // twice for one press.
        exit->onClick.AddListener(this, &GetInCar::Exit);
    }
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
    for (const Handle<Object>& o : gameObjectsOff)
        if (o) o->SetActive(false);
    if (inputButtons) inputButtons->SetActive(true);
    if (lights) lights->SetActive(true);
    isPlayerInCar_ = true;
}

// Parenting gives the seat the child that CarController2::HasDriver counts, so the next physics
// step can already drive. It also carries the hidden player along with the car.
void GetInCar::MovePlayerIn() {
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    Object& body = *player;
    body.SetPosition(seatTransform->Position());
    body.SetParent(seatTransform.Get());
    body.SetActive(false);
    // Another car may have changed the view since this camera was last placed.
    if (cameraPosition) cameraPosition->PlaceForCurrentMode();
    if (carCamera) carCamera->SetActive(true);
    // Raised last, so listeners such as RewardMTZ::CloseOnGettingIn find the player already
    // seated.
    actionSit.Raise();
}

void GetInCar::Exit() {
    if (!isPlayerInCar_ || !player || !exitTransforms) return;
    // Tested before anything moves, so a refused exit leaves the player seated with all driving
    // controls in place.
    if (ExitBlocked()) {
        MessageManager::DisplayStaticMessage(kExitBlockedMessage, kMessageSeconds);
        return;
    }
    MovePlayerOut();
    if (Button* exit = exitButton.Get()) {
        // Clears every listener on the button, including ones added elsewhere, so the exit button
        // cannot carry other lasting actions.
        exit->onClick.RemoveAllListeners();
        exit->GetObject().SetActive(false);
    }
    if (playerController) playerController->ResetInputControl();
    for (const Handle<Object>& o : gameObjectsOff)
        if (o) o->SetActive(true);
    if (inputButtons) inputButtons->SetActive(false);
    // Both saves come after MovePlayerOut, when the player already stands at the exit point and no
    // longer in the seat.
    if (savePositionCar) savePositionCar->SaveCarPosition(*this);
    if (characterController) SavePositionPlayer::SavePlayerPosition(*characterController);
    if (lights) lights->SetActive(false);
    isPlayerInCar_ = false;
}

bool GetInCar::ExitBlocked() const {
    const Object& exit = *exitTransforms;
    RaycastHit hit;
    // The ray starts at the exit point and runs one unit along that object's own right axis, so
    // the object's orientation decides which side is tested. All layers count as obstacles.
    if (!Physics::Raycast(exit.Position(), exit.Right(), hit, kExitRayLength, kAllLayers)) return false;
    Log::Info("Blocked by: " + (hit.collider ? hit.collider->GetObject().Name() : std::string("?")));
    return true;
}

void GetInCar::MovePlayerOut() {
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    Object& body = *player;
    body.SetPosition(exitTransforms->Position());
    body.Detach();
    // Keeps only the heading, so a tilted car does not leave the player leaning: angles of 10, 90,
    // 5 become 0, 90, 0.
    body.SetRotation(Quat::Euler({0, body.EulerAngles().y, 0}));
    body.SetActive(true);
    if (carCamera) carCamera->SetActive(false);
}

}  // namespace kh
