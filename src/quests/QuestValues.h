#pragma once
// A quest is an integer in the preference store under the quest's name; an absent key
// reads 0. Every quest component and the dialogues read and write it here, so that a
// hand-edited value of another type reads 0 the same way everywhere.
#include <string_view>

namespace kh {

class QuestValues {
public:
    // 0 when absent; 0 with one warning per key when the stored value is not an integer.
    static int Read(std::string_view questName);
    // As Read, and a value outside 0..highest also reads 0, with one warning per key: a
    // hand-edited save changes nothing.
    static int Read(std::string_view questName, int highest);
    // Written at once; the flush is the caller's choice.
    static void Write(std::string_view questName, int value);
};

}  // namespace kh
