#pragma once
// Says that a pickup went into the backpack: the backpack button pulses and the pickup
// sound plays. The pickup event is raised whether or not there was room, so this counts
// the units in the slots and answers only when they grew.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Inventory;
class UiPulse;

class BackpackUiFeedback : public Component {
public:
    KH_COMPONENT(BackpackUiFeedback)

    Handle<Inventory> inventory;
    Handle<UiPulse> backpackPulse;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ItemAdded();
    long UnitsStored() const;
    long units_ = 0;
};

}  // namespace kh
