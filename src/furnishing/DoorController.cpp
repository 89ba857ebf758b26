/*
 * Swings one door when the shared Opened event arrives. Every enabled door hears it, and
 * ToggleDoor lets only the one under the look ray go on. OpenDoor and CloseDoor then set the
 * moving flag, play a sound and start RotateDoor, which turns the door over several frames and
 * flips the open state at the end.
 */
#include "furnishing/DoorController.h"

#include "furnishing/ButtonShowDoor.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace kh {

void DoorController::Start() {
    // Both end positions are worked out from this rotation, so repeated swings do not add up to a
    // drift.
    initialRotation = GetObject().Rotation();
    audioSource = GetObject().GetComponentInChildren<AudioSource>(true);
    if (!audioSource) Log::Warning("Door " + GetObject().Path() + " has no audio source: it swings silently");
}

void DoorController::OnEnable() { ButtonShowDoor::Opened.Add(this, &DoorController::ToggleDoor); }

void DoorController::OnDisable() {
    ButtonShowDoor::Opened.Remove(this, &DoorController::ToggleDoor);
    Log::Info("Отписка одного дверь");
}

void DoorController::ToggleDoor() {
    Camera* camera = Camera::Main();
    if (!camera || isDoorMoving) return;
    const Object& eye = camera->GetObject();
    RaycastHit hit;
    // The ray must hit the door's own object: a hit on a child object, or on something in front of
    // the door, does not count.
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, maxDistanceRay) || hit.object != &GetObject()) return;
    if (isDoorClosed)
        OpenDoor();
    else
        CloseDoor();
}

void DoorController::OpenDoor() {
    // Set before the routine starts, so that ToggleDoor turns away further presses until
    // RotateDoor clears it.
    isDoorMoving = true;
    Play(openSound);
    StartRoutine(RotateDoor(initialRotation * Quat::AngleAxis(openAngle, Vec3::Forward())));
}

void DoorController::CloseDoor() {
    isDoorMoving = true;
    Play(closeSound);
    StartRoutine(RotateDoor(initialRotation));
}

void DoorController::Play(const std::shared_ptr<const AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

Routine DoorController::RotateDoor(Quat targetRotation) {
    const Quat start = GetObject().Rotation();
    float elapsed = 0;
    for (;;) {
        // The state flips only on the frame after the last turn: with a duration of 1 and frames
        // of 0.4 s, elapsed goes 0.4, 0.8, 1.2 and the next pass ends here.
        if (elapsed >= duration) {
            isDoorMoving = false;
            isDoorClosed = !isDoorClosed;
            co_return;
        }
        elapsed += Time::DeltaTime();
        GetObject().SetRotation(Quat::Lerp(start, targetRotation, duration > 0 ? elapsed / duration : 1));
        co_await NextFrame{};
    }
}

}  // namespace kh
