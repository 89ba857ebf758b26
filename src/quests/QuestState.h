#pragma once
// The values of the quest contract as the quest components read them.
namespace kh {

enum class QuestState : int {
    Inactive = 0,  // not taken yet
    Active = 1,    // taken; the goal is being worked on
    Complete = 2,  // goal met, not yet handed in
    Reward = 3,    // handed in and rewarded
    Purchase = 4,  // the race only: lost three times, a new try must be bought
};

}  // namespace kh
