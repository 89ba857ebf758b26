#pragma once
// A villager's dialogue tree as read from its XML document: plain records, no behaviour.
//
//   <dialog><node>
//     <npc_text quest_name="Q" need_quest_value="0">line</npc_text>
//     <answers><answer to_node="1" quest_name="Q" quest_value="1"><text>caption</text></answer></answers>
//   </node></dialog>
//
// Absent attributes take the defaults below; nodes are numbered from 0 in document order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kh {

struct NpcTextVariant {
    std::optional<std::string> QuestName;
    int NeedQuestValue = 0;
    std::string Text;
};

struct DialogAnswer {
    int NextNode = 0;
    bool EndDialog = false;
    int QuestValue = 0;
    int NeedQuestValue = 0;
    std::optional<std::string> QuestName;
    bool Reward = false;
    bool RewardItem = false;
    bool RemoveMoney = false;
    std::string Text;
};

struct DialogNode {
    std::vector<NpcTextVariant> NpcTexts;
    std::vector<DialogAnswer> Answers;
};

struct DialogData {
    std::vector<DialogNode> nodes;

    // Documents larger than this are refused unread: ours are a few kilobytes.
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;

    // The tree in `xml`; none, with an error "file:line: reason", for text that is not a
    // well-formed dialogue. Every other finding of the validator is logged as a warning
    // and the value concerned takes its default. `fileName` only names the document.
    static std::optional<DialogData> Load(std::string_view xml, std::string_view fileName = "dialog.xml");
};

}  // namespace kh
