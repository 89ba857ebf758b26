#pragma once
// The map: a second, orthographic camera over the village. While it is open the look is
// frozen, one finger inside `moveArea` drags the view, and two buttons zoom in fixed
// steps; zooming out also glides back to the village's centre. The closer the zoom, the
// farther the view may be dragged.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Button;
class Camera;
class RectTransform;

class MapController : public Component {
public:
    KH_COMPONENT(MapController)

    static constexpr float kCentre = 250;
    // How much farther the view may go for each step closer.
    static constexpr float kReachPerStep = 150;

    Handle<Camera> mapCamera;
    int sizeChangeAmount = 150;
    int minSize = 300;
    int maxSize = 750;
    Handle<Button> sizePlus, sizeMinus;
    float sensitivity = 5;
    float moveDuration = 0.3f;
    RoutineHandle currentSizeRoutine;
    Vec3 touchStart;
    float positionMinX = kCentre, positionMaxX = kCentre, positionMinZ = kCentre, positionMaxZ = kCentre;
    Handle<RectTransform> moveArea;
    bool stopRotate = false;

    void Start() override;
    void Update() override;

    void SwithRotateLock(bool isLock);
    void IncreaseSize();  // zoom out
    void DecreaseSize();  // zoom in

private:
    bool Ready() const;
    void UpdatePositionLimits();
    void Drag();
    // The finger's world point as seen with the camera where it stood when the drag began.
    Vec3 FingerPoint(Vec2 screen) const;
    Routine ChangeSize(float change, bool glide);
    void SetButtons(bool interactable);
    Vec3 cameraStart_;
    bool dragging_ = false;
};

}  // namespace kh
