/*
 * Decides each frame whether planting can be offered and passes the press on as an event, without
 * saying which bed was meant.
 */
#include "garden/ShowButtonGarden.h"

#include "garden/GardenItem.h"
#include "garden/GardenSystem.h"
#include "inventory/Hand.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"

namespace kh {

void ShowButtonGarden::Update() {
    const Object* hold = materialHold.Get();
    auto canPlant = [hold](const RaycastHit& hit) {
        // The order matters: the hand must be known to hold something before its first child is
        // dereferenced.
        return Hand::IsBusy(hold) && GardenSystem::IsEmptyBed(*hit.object) &&
               hold->GetChild(0)->GetComponent<GardenItem>() != nullptr;
    };
    ButtonVisibilityHelper::ShowButton(*this, kReach, canPlant, seedButton.Get(), isButtonActive,
                                       [this] { Plant(); }, kCaption, buttonSprite);
}

void ShowButtonGarden::Plant() { Planted.Raise(); }

}  // namespace kh
