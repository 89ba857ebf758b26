#pragma once
// The volume in front of a walker: while the player or a car stands in the way the
// walker stops, and it walks on `delay` seconds after the way is clear. Each collider is
// counted while it is inside; a new entry during the wait cancels it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Animator;
class PathFollower;

class StopOnTrigger : public Component {
public:
    KH_COMPONENT(StopOnTrigger)

    Handle<PathFollower> pathFollower;     // found among the parents at start
    Handle<Animator> animationController;  // found among the parents at start; "IsWalking"
    float delay = 3;
    RoutineHandle walkingRoutine;
    int playersInside = 0;
    int carsInside = 0;

    void StopWalkingIfNeeded();
    // The player sat down in a car inside the volume: no leave will come for them.
    void UpdateInfoPlayer();
    Routine DelayedWalkingAnimation();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Ready() const { return pathFollower && animationController; }
    void CancelResume();
};

}  // namespace kh
