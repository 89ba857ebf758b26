/*
 * Entry starts Countdown, which calls Load, which in turn calls ChooseDestination and hides the
 * zone. loadRoutine is the sign that a countdown is running, so every way out of one has to clear
 * it. availablePoints is a working copy that shrinks with each load, while pointDeparture stays
 * whole.
 */
#include "jobs/LoadIntoCar.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/util/Format.h"
#include "platform/util/Random.h"
#include "player/MessageManager.h"

namespace kh {

void LoadIntoCar::Start() {
    availablePoints.assign(pointDeparture.begin(), pointDeparture.end());
}

void LoadIntoCar::OnDisable() {
    // Hiding the zone stops the countdown with it.
    isOnTrigger = false;
    // A handle left set here would make the next entry look like a second countdown and be
    // refused.
    loadRoutine = {};
}

void LoadIntoCar::OnTriggerEnter(Collider& other) {
    if (!other.GetObject().CompareTag(tagCar)) return;
    isOnTrigger = true;
    // One countdown at a time and one load a car: a second entry while counting (or with a
    // load already on) would load twice and mark two houses.
    if (loadRoutine || !platform || platform->ChildCount() > 0) return;
    loadRoutine = StartRoutine(Countdown());
}

void LoadIntoCar::OnTriggerExit(Collider& other) {
    if (!other.GetObject().CompareTag(tagCar)) return;
    isOnTrigger = false;
    // A car that leaves with no countdown running gets no cancellation message.
    if (!loadRoutine) return;
    StopRoutine(loadRoutine);
    loadRoutine = {};
    MessageManager::DisplayStaticMessage(kCancelledMessage, 4);
}

Routine LoadIntoCar::Countdown() {
    for (int i = kCountdownSteps; i >= 1; --i) {
        MessageManager::DisplayStaticMessage(Format("Загрузка: {0}...", i), 1);
        co_await WaitSeconds{1};
    }
    // Cleared before Load, which hides this zone, and also when nothing is loaded, so that a later
    // entry can count again.
    loadRoutine = {};
    if (isOnTrigger) Load();
}

void LoadIntoCar::Load() {
    if (!platform || !cargo) return;
    Object& load = GetWorld().Instantiate(*cargo, platform.Get());
    load.SetLocalPositionAndRotation(positionItem, Quat::Euler(rotationItem));
    load.SetActive(true);
    MessageManager::DisplayStaticMessage(kLoadedMessage, 5);
    ChooseDestination();
    GetObject().SetActive(false);
}

void LoadIntoCar::ChooseDestination() {
    // Houses destroyed since Start are dropped first, so the point drawn below can be used without
    // a check.
    std::erase_if(availablePoints, [](const Handle<Object>& p) { return !p; });
    if (availablePoints.empty()) {
        MessageManager::DisplayStaticMessage(kNoOrdersMessage, 6);
        return;
    }
    // The upper bound is exclusive: three houses give an index from 0 to 2.
    const int index = Random::Range(0, int(availablePoints.size()));
    Object* point = availablePoints[size_t(index)].Get();
    // Taking the house out of the pool keeps it from being drawn again.
    availablePoints.erase(availablePoints.begin() + index);
    point->SetActive(true);
}

}  // namespace kh
