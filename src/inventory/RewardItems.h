#pragma once
// A kind of item and a number of units to give: quest rewards, and the one-entry list
// the hand uses to ask whether its stack fits back into the backpack.
#include "platform/core/Handle.h"

namespace kh {

class Item;

struct RewardItems {
    Handle<Item> item;  // a template, or a live stack standing in for its kind
    int amountToGive = 0;
};

}  // namespace kh
