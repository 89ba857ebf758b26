#pragma once
// One point of the race: tells the race when a car drives into its volume.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class RaceQuest;

class RaceTrigger : public Component {
public:
    KH_COMPONENT(RaceTrigger)
    static constexpr const char* kCarType = "Car";

    int triggerIndex = 0;  // its place in the race's points
    Handle<RaceQuest> raceQuest;  // the scene's race, found at start

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace kh
