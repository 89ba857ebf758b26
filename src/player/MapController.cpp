/*
 * Zooms and pans the map camera. SwithRotateLock turns drag mode on and off: Update calls Drag
 * only while the lock is on. The two buttons start ChangeSize, which animates the orthographic
 * size and then recomputes the limits that Drag clamps to, so the pan range follows the last
 * finished zoom. Dragging and both zoom steps do nothing unless Ready holds.
 */
#include "player/MapController.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"

namespace kh {

void MapController::Start() {
    if (!Ready()) {
        Log::Error("MapController: нет камеры карты, кнопок или области перетаскивания; карта не работает");
        return;
    }
    if (sizeChangeAmount <= 0) Log::Error("MapController: шаг масштаба не больше нуля; карта не масштабируется");
    UpdatePositionLimits();
    sizePlus->onClick.AddListener(this, &MapController::DecreaseSize);
    sizeMinus->onClick.AddListener(this, &MapController::IncreaseSize);
}

bool MapController::Ready() const { return mapCamera && sizePlus && sizeMinus && moveArea; }

void MapController::SwithRotateLock(bool isLock) {
    PlayerController::stopRotate = isLock;
    stopRotate = isLock;
    // A finger already down when the map opens or closes must touch again before it can drag.
    dragging_ = false;
    // A finger that was steering the view when the map opened must not go on turning it.
    if (!isLock)
        if (auto* player = GetWorld().FindFirst<PlayerController>()) player->ResetInputControl();
}

void MapController::UpdatePositionLimits() {
    float r = 0;
    // With the defaults, size 750 gives r = 0 and the view stays at the centre; size 600 gives
    // (750 - 600) / 150 * 150 = 150, so x and z run from 100 to 400.
    if (sizeChangeAmount > 0 && mapCamera)
        r = (float(maxSize) - mapCamera->orthographicSize) / float(sizeChangeAmount) * kReachPerStep;
    positionMinX = positionMinZ = kCentre - r;
    positionMaxX = positionMaxZ = kCentre + r;
}

void MapController::Update() {
    if (stopRotate && Ready()) Drag();
}

Vec3 MapController::FingerPoint(Vec2 screen) const {
    const Object& eye = mapCamera->GetObject();
    const Vec3 seen = mapCamera->ScreenToWorldPoint({screen.x, screen.y, eye.Position().y});
    // Taking the camera's own travel back out keeps the point in the frame of the drag's start;
    // otherwise each camera move would shift the finger's point and feed into the next move.
    return seen - (eye.Position() - cameraStart_);
}

void MapController::Drag() {
    if (Input::TouchCount() != 1) {
        dragging_ = false;
        return;
    }
    const Touch touch = Input::GetTouch(0);
    if (!moveArea->ContainsScreenPoint(touch.position)) return;
    Object& eye = mapCamera->GetObject();
    if (touch.phase == TouchPhase::Began) {
        cameraStart_ = eye.Position();
        touchStart = FingerPoint(touch.position);
        dragging_ = true;
        return;
    }
    if (touch.phase != TouchPhase::Moved || !dragging_) return;
    // Measured from the drag's start, not added up frame by frame: a finger point 10 below
    // touchStart in x puts the camera 50 above cameraStart_ at sensitivity 5, before clamping.
    const Vec3 move = (touchStart - FingerPoint(touch.position)) * sensitivity;
    Vec3 p = cameraStart_ + move;
    p.x = std::clamp(p.x, positionMinX, positionMaxX);
    p.y = cameraStart_.y;
    p.z = std::clamp(p.z, positionMinZ, positionMaxZ);
    eye.SetPosition(p);
}

void MapController::IncreaseSize() {
    if (!Ready() || sizeChangeAmount <= 0) return;
    if (mapCamera->orthographicSize + float(sizeChangeAmount) > float(maxSize)) return;
    StopRoutine(currentSizeRoutine);
    currentSizeRoutine = StartRoutine(ChangeSize(float(sizeChangeAmount), true));
}

void MapController::DecreaseSize() {
    if (!Ready() || sizeChangeAmount <= 0) return;
    if (mapCamera->orthographicSize - float(sizeChangeAmount) < float(minSize)) return;
    StopRoutine(currentSizeRoutine);
    currentSizeRoutine = StartRoutine(ChangeSize(-float(sizeChangeAmount), false));
}

void MapController::SetButtons(bool interactable) {
    sizePlus->interactable = interactable;
    sizeMinus->interactable = interactable;
}

Routine MapController::ChangeSize(float change, bool glide) {
    // Disabled buttons keep a second press from starting at a half-changed size, which would leave
    // the zoom off its steps.
    SetButtons(false);
    const float s0 = mapCamera->orthographicSize;
    const Vec3 p0 = mapCamera->GetObject().Position();
    const Vec3 target{kCentre, p0.y, kCentre};
    float elapsed = 0;
    while (elapsed < moveDuration) {
        const float t = std::clamp(elapsed / moveDuration, 0.0f, 1.0f);
        mapCamera->orthographicSize = s0 + t * change;
        if (glide) mapCamera->GetObject().SetPosition(p0 + (target - p0) * t);
        co_await NextFrame{};
        elapsed += Time::DeltaTime();
        if (!mapCamera) co_return;
    }
    // The loop can end before t reaches 1, so the exact end values are written here; with
    // moveDuration 0 this is the whole zoom.
    mapCamera->orthographicSize = s0 + change;
    if (glide) mapCamera->GetObject().SetPosition(target);
    UpdatePositionLimits();
    SetButtons(true);
}

}  // namespace kh
