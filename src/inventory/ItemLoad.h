#pragma once
// One occupied slot as it stands in the backpack file.
#include <string>

#include "platform/storage/Json.h"

namespace kh {

struct ItemLoad {
    int id = 0;         // itemID of the stack
    int amount = 0;     // amountInStack
    int slotIndex = 0;  // index into Inventory::slots

    ItemLoad() = default;
    ItemLoad(int id_, int amount_, int slotIndex_) : id(id_), amount(amount_), slotIndex(slotIndex_) {}
    bool operator==(const ItemLoad&) const = default;
};

// Appends {"id":…,"amount":…,"slotIndex":…}: members in this order, no whitespace.
void AppendJson(std::string& out, const ItemLoad& record);
// False when a member is missing or not an integer; an amount beyond the int range
// reads as the nearest int.
bool ReadJson(const Json& in, ItemLoad& record);

}  // namespace kh
