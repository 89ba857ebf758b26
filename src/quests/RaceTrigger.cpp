/*
 * Passes a car that enters this volume on to the race. Start looks the race up once, and
 * OnTriggerEnter then reports triggerIndex for an object typed as a car; with no race found it
 * returns at once.
 */
#include "quests/RaceTrigger.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "player/GemeObjectType.h"
#include "quests/RaceQuest.h"

namespace kh {

void RaceTrigger::Start() {
    raceQuest = GetWorld().FindFirst<RaceQuest>();
    if (!raceQuest)
        Log::Error("RaceTrigger on " + GetObject().Path() +
                   ": the scene has no RaceQuest; cars passing are ignored");
}

void RaceTrigger::OnTriggerEnter(Collider& other) {
    if (!raceQuest) return;
    const auto* type = other.GetObject().GetComponent<GemeObjectType>();
    if (type && type->type == kCarType) raceQuest->TriggerReached(triggerIndex);
}

}  // namespace kh
