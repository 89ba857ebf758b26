/*
 * Switches the car camera between two views and remembers the choice. The mode is one static flag
 * shared by all instances, while each instance has its own camera, view poses and running glide. A
 * press starts a glide from the current pose, flips the flag and saves it; PlaceForCurrentMode
 * skips the glide and sets the pose directly.
 */
#include "vehicles/CameraPosition.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "vehicles/GetInCar.h"

namespace kh {

void CameraPosition::RegisterSceneResets() {
    SceneStatics::OnSceneLoad(&isPositionOne_, [] { isPositionOne_ = true; });
}

void CameraPosition::Start() {
    if (button) button->onClick.AddListener(this, &CameraPosition::OnClickButton);
    // A value of another type reads as no choice made.
    if (PreferenceStore::TypeOf(kCameraPositionKey) == PreferenceType::Int)
        isPositionOne_ = PreferenceStore::GetInt(kCameraPositionKey) == 1;
    PlaceForCurrentMode();
}

void CameraPosition::PlaceForCurrentMode() {
    // A glide still running would overwrite the pose set below on its next frame.
    StopRoutine(currentRoutine);
    if (!myCamera) return;
    myCamera->SetLocalPositionAndRotation(isPositionOne_ ? positionOne : positionTwo,
                                          Quat::Euler(isPositionOne_ ? rotationOne : rotationTwo));
}

void CameraPosition::OnClickButton() {
    // Instances without a seated player ignore the press; with a shared button, each of them would
    // otherwise flip the common flag again.
    if (!getInCarScript || !getInCarScript->IsPlayerInCar()) return;
    StopRoutine(currentRoutine);
    if (isPositionOne_)
        currentRoutine = StartRoutine(Glide(positionTwo, rotationTwo));
    else
        currentRoutine = StartRoutine(Glide(positionOne, rotationOne));
    // The flag flips when the glide starts, not when it ends, so a second press midway turns the
    // camera back from where it is.
    isPositionOne_ = !isPositionOne_;
    PreferenceStore::SetInt(kCameraPositionKey, isPositionOne_ ? 1 : 2);
    PreferenceStore::Save();
}

// Each Euler component blends on its own, without the shortest-angle wrap.
Routine CameraPosition::Glide(Vec3 targetPosition, Vec3 targetEuler) {
    Object* camera = myCamera.Get();
    if (!camera) co_return;
    Vec3 startPosition = camera->LocalPosition();
    // Going from 350 to 10 degrees therefore passes through 180 at half time.
    Vec3 startEuler = camera->LocalEulerAngles();
    float elapsed = 0;
    // A duration of zero or less skips the loop, which avoids the division and jumps straight to
    // the target.
    while (elapsed < transitionDuration) {
        float t = std::clamp(elapsed / transitionDuration, 0.0f, 1.0f);
        // The camera may have been destroyed while the routine was suspended, so it is fetched
        // anew each frame.
        if (!(camera = myCamera.Get())) co_return;
        camera->SetLocalPositionAndRotation(startPosition + (targetPosition - startPosition) * t,
                                            Quat::Euler(startEuler + (targetEuler - startEuler) * t));
        elapsed += GetWorld().DeltaTime();
        co_await NextFrame{};
    }
    // The loop stops short of the target: with a duration of 1 and steps of 0.3 the last blend is
    // 0.9.
    if ((camera = myCamera.Get())) camera->SetLocalPositionAndRotation(targetPosition, Quat::Euler(targetEuler));
}

}  // namespace kh
