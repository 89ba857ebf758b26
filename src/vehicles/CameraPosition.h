#pragma once
// The car camera's two views: view one behind the car, view two in the cab. The choice is
// one mode for every car and both controllers, saved between games; a press while seated
// glides the camera to the other view.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Button;
class GetInCar;
class Object;

class CameraPosition : public Component {
public:
    KH_COMPONENT(CameraPosition)
    static constexpr const char* kCameraPositionKey = "CarCameraPosition";

    Handle<Object> myCamera;
    Vec3 positionOne{}, rotationOne{};
    Vec3 positionTwo{}, rotationTwo{};
    float transitionDuration = 1;
    RoutineHandle currentRoutine;
    Handle<Button> button;
    Handle<GetInCar> getInCarScript;

    static bool IsPositionOne() { return isPositionOne_; }

    void Start() override;
    void OnClickButton();
    // Puts the camera at the current mode's view at once (getting in, after another car
    // changed the mode).
    void PlaceForCurrentMode();
    // The mode goes back to view one at every scene load; the saved key then decides.
    static void RegisterSceneResets();

private:
    Routine Glide(Vec3 targetPosition, Vec3 targetEuler);
    static inline bool isPositionOne_ = true;
};

}  // namespace kh
