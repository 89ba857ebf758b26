/*
 * Applies the stored state once in Start, because StateChanged is raised on changes and not for
 * the initial value, and again on each event while enabled.
 */
#include "world_time/DynamicLightFollower.h"

#include "platform/core/Object.h"
#include "world_time/DynamicLight.h"

namespace kh {

void DynamicLightFollower::Start() { Follow(); }

void DynamicLightFollower::OnEnable() { DynamicLight::StateChanged.Add(this, &DynamicLightFollower::Follow); }

void DynamicLightFollower::OnDisable() { DynamicLight::StateChanged.Remove(this, &DynamicLightFollower::Follow); }

void DynamicLightFollower::Follow() {
    if (Object* g = group.Get()) g->SetActive(DynamicLight::StoredOn());
}

}  // namespace kh
