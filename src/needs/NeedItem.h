#pragma once
// Marks a consumable (an Item of type "Needs"): which need one unit restores and by how much.
#include "platform/core/Component.h"

namespace kh {

// The need a consumable restores, in the order the items store it.
enum class NeedTypes { Food = 0, Water = 1, Fatigue = 2, Health = 3 };

class NeedItem : public Component {
public:
    KH_COMPONENT(NeedItem)

    NeedTypes needType = NeedTypes::Food;
    int quantityToAdd = 0;  // what one unit restores
};

}  // namespace kh
