/*
 * Passes a component's requests on to the World of its owning object. Calls that may come before
 * the component is attached test object_ first, while GetWorld and StartRoutine need an owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace kh {

World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->GetWorld().ComponentEnabledChanged(*this);
}

bool Component::IsDestroyRequested() const {
    return destroyRequested_ || (object_ && object_->IsDestroyRequested());
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle && object_) GetWorld().StopRoutine(handle);
    // Cleared even when nothing was stopped, so the caller's handle ends up empty either way.
    handle = {};
}

void Component::StopAllRoutines() {
    if (object_) GetWorld().StopRoutinesOf(*this);
}

}  // namespace kh
