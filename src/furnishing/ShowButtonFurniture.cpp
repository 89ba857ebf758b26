#include "furnishing/ShowButtonFurniture.h"

#include "furnishing/FurnitureItem.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MyObjectTag.h"

namespace kh {

void ShowButtonFurniture::Update() {
    auto usable = [](const RaycastHit& hit) {
        const auto* piece = hit.object->GetComponent<FurnitureItem>();
        const auto* tag = hit.object->GetComponent<MyObjectTag>();
        // A piece taken into the backpack has its tag emptied: only placed ones are used.
        return piece && tag && !tag->objectTag.empty() && piece->Interactive();
    };
    ButtonVisibilityHelper::ShowButton(*this, kReach, usable, universalButton.Get(), isButtonActive,
                                       [this] { OnClickButton(); }, "", useSprite);
}

void ShowButtonFurniture::OnClickButton() { Used.Raise(); }

}  // namespace kh
