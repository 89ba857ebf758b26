#pragma once
// One material of the building-material shop: what it looks like in the zone, its price,
// how many the house needs, where the bought units are laid out and its save keys.
#include <memory>
#include <string>

#include "platform/core/Handle.h"

namespace kh {

class Object;
class Sprite;

struct MaterialsForSale {
    Handle<Object> unitTemplate;  // one unit as it lies in the zone; its drawn size is the grid cell
    std::shared_ptr<const Sprite> spriteButton;
    std::string name;  // also the zone picker's itemName
    int cost = 0;
    int count = 0;           // units the house needs in all
    Handle<Object> upload;   // the delivery zone: a BoxCollider volume, the units its children
    std::string saveKey;     // prefix of "_bought" and "_inBox"

    std::string BoughtKey() const { return saveKey + "_bought"; }
    std::string InBoxKey() const { return saveKey + "_inBox"; }
};

}  // namespace kh
