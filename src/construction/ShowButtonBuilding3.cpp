/*
 * Each frame this turns the state of the hand into events: it checks whether the first thing held
 * carries the subclass's tag, offers the place button while the look ray rests on a ghost, and
 * feeds the take and release events. Subclasses supply only the tag and the events, so both kinds
 * of material share this one Update.
 */
#include "construction/ShowButtonBuilding3.h"

#include "construction/SavedCounter.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

bool GhostButtonWatcher::HasChildElements() const { return materialHold && materialHold->ChildCount() > 0; }

void GhostButtonWatcher::RaiseIfHeard(Event& e) {
    if (e.Count() > 0) e.Raise();
}

void GhostButtonWatcher::Update() {
    // HasChildElements must come first: GetChild(0) needs a hold point that exists and has a
    // child.
    const bool holding = HasChildElements() && materialHold->GetChild(0)->CompareTag(CarriedTag());
    if (holding) {
        const Material* ghost = material.get();
        auto looksAtGhost = [ghost](const RaycastHit& hit) {
            const auto* renderer = hit.object->GetComponent<MeshRenderer>();
            return ghost && renderer && renderer->SharedMaterial().get() == ghost;
        };
        ButtonVisibilityHelper::ShowButton(*this, kReach, looksAtGhost, universalButton.Get(), isButtonActive,
                                           [this] { RaiseIfHeard(ClickEvent()); }, kCaption, spriteButton);
    }
    // The two calls get opposite conditions and a flag each.
    CheckAndUpdateState(holding, isHandlingChildElement, [this] { RaiseIfHeard(HandleEvent()); });
    CheckAndUpdateState(!holding, isDeactivatingMaterial, [this] { RaiseIfHeard(DeactivateEvent()); });
}

}  // namespace kh
