/*
 * Trigger events keep two counts, players and cars inside, and each event ends in
 * StopWalkingIfNeeded, which either halts the walker or starts the delayed resume. The car event
 * actionSit also lowers the player count, and is subscribed only while the component is enabled.
 */
#include "props/StopOnTrigger.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/PathFollower.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "player/GemeObjectType.h"
#include "vehicles/GetInCar.h"

namespace kh {

namespace {

bool IsCar(const Object& o) {
    const GemeObjectType* type = o.GetComponent<GemeObjectType>();
    return type && type->type == "Car";
}

}  // namespace

void StopOnTrigger::OnEnable() {
    GetInCar::actionSit.Add(this, &StopOnTrigger::UpdateInfoPlayer);
}

void StopOnTrigger::OnDisable() {
    GetInCar::actionSit.Remove(this, &StopOnTrigger::UpdateInfoPlayer);
}

// The search begins at the parent, so components on this object itself are not considered. If
// either is missing, Ready() keeps the trigger handlers idle.
void StopOnTrigger::Start() {
    Object* parent = GetObject().Parent();
    pathFollower = parent ? parent->GetComponentInParent<PathFollower>() : nullptr;
    animationController = parent ? parent->GetComponentInParent<Animator>() : nullptr;
    if (!pathFollower)
        Log::Error("StopOnTrigger on " + GetObject().Path() +
                   ": PathFollower was not found in the parent objects");
    if (!animationController)
        Log::Error("StopOnTrigger on " + GetObject().Path() +
                   ": Animator was not found in the parent objects");
}

void StopOnTrigger::OnTriggerEnter(Collider& other) {
    if (!Ready()) return;
    if (other.GetObject().CompareTag("Player"))
        ++playersInside;
    else if (IsCar(other.GetObject()))
        ++carsInside;
    StopWalkingIfNeeded();
}

void StopOnTrigger::OnTriggerExit(Collider& other) {
    if (!Ready()) return;
    // A leave that no entry matched (the player already taken off by sitting in a car)
    // must not drive a count below zero, or the walker would walk through the next one.
    if (other.GetObject().CompareTag("Player")) playersInside = std::max(0, playersInside - 1);
    if (IsCar(other.GetObject())) carsInside = std::max(0, carsInside - 1);
    StopWalkingIfNeeded();
}

void StopOnTrigger::CancelResume() {
    if (walkingRoutine) StopRoutine(walkingRoutine);
    walkingRoutine = {};
}

// A pending resume is dropped first, so at most one wait is running and the delay counts from the
// latest event. With a player and a car inside, the player's leaving still finds one car and the
// walker stays put.
void StopOnTrigger::StopWalkingIfNeeded() {
    if (!Ready()) return;
    CancelResume();
    if (playersInside > 0 || carsInside > 0) {
        animationController->SetBool(Animator::kIsWalking, false);
        pathFollower->follow = false;
    } else {
        walkingRoutine = StartRoutine(DelayedWalkingAnimation());
    }
}

// Only the count changes here; the walker resumes when a later trigger event finds both counts at
// zero.
void StopOnTrigger::UpdateInfoPlayer() {
    if (playersInside > 0) --playersInside;
}

Routine StopOnTrigger::DelayedWalkingAnimation() {
    co_await WaitSeconds{delay};
    // The wait is over, so the handle is cleared and CancelResume has nothing stale to stop.
    walkingRoutine = {};
    // The follower or animator may have gone during the wait.
    if (!Ready()) co_return;
    pathFollower->follow = true;
    animationController->SetBool(Animator::kIsWalking, true);
}

}  // namespace kh
