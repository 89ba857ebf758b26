#pragma once
// The ghost watcher for backpack material carried in the hand (the planks): as the
// house's, for things tagged "BuildingMaterial2", with its own three events.
#include "construction/ShowButtonBuilding3.h"

namespace kh {

class ShowButtonBuilding2 : public GhostButtonWatcher {
public:
    KH_COMPONENT(ShowButtonBuilding2)

    static inline Event BuildingClickInv;
    static inline Event HandleElementInv;
    static inline Event DeactivateMaterialInv;

private:
    std::string_view CarriedTag() const override { return "BuildingMaterial2"; }
    Event& ClickEvent() const override { return BuildingClickInv; }
    Event& HandleEvent() const override { return HandleElementInv; }
    Event& DeactivateEvent() const override { return DeactivateMaterialInv; }
};

}  // namespace kh
