#pragma once
// One kind of item a hand-over quest asks for, and how many.
namespace kh {

struct QuestItem {
    int itemID = 0;
    int amountToGive = 0;
};

}  // namespace kh
