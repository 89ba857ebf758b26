/*
 * Walks the parsed XML rather than the loaded records, because the records have already replaced
 * unreadable values by defaults and keep no line numbers. Check parses the text itself and hands
 * the root to CheckTree, while DialogData::Load calls CheckTree with a tree it has parsed; a
 * Checker then descends from root to node to answer and collects the messages. CheckVillager works
 * on the records instead, since it compares them with fields that belong to the villager. The
 * findings only report: no value in the tree or the records is changed.
 */
#include "quests/DialogValidator.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/storage/Xml.h"
#include "quests/DialogData.h"

namespace kh {
namespace {

// These lists mirror the attributes read in DialogData.cpp. One added to a reader but not here is
// reported as unknown on each use.
constexpr std::array kNpcTextAttributes{"quest_name", "need_quest_value"};
constexpr std::array kAnswerAttributes{"to_node",    "end_dialog", "quest_value", "need_quest_value",
                                       "quest_name", "reward",     "reward_item", "remove_money"};
// This list and the next choose the type test in Attributes; a known name in neither, such as
// quest_name, is accepted as free text.
constexpr std::array kIntAttributes{"to_node", "quest_value", "need_quest_value"};
constexpr std::array kBoolAttributes{"end_dialog", "reward", "reward_item", "remove_money"};

template <size_t N>
bool Contains(const std::array<const char*, N>& names, std::string_view name) {
    // Comparing through string_view compares characters; two plain const char pointers would be
    // compared by address.
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// Collects findings for one document. It keeps only a view of the file name, so the caller's
// string must outlive it.
class Checker {
public:
    explicit Checker(std::string_view fileName) : file_(fileName) {}

    void Tree(const XmlNode& root) {
        // An empty list of known names makes every attribute on the element a finding. The size is
        // spelled out because it cannot be deduced from empty braces.
        Attributes<0>(root, {});
        // Counted before the walk, so that an answer in the first node can be checked against
        // nodes that come later.
        int nodeCount = int(root.Children("node").size());
        for (const XmlNode& child : root.Children()) {
            if (child.Name() != "node") {
                Unknown(child);
                continue;
            }
            Node(child, nodeCount);
        }
    }

    std::vector<std::string> findings;

    void Add(int line, std::string_view what) {
        findings.push_back(std::string(file_) + ":" + std::to_string(line) + ": " + std::string(what));
    }

private:
    void Node(const XmlNode& node, int nodeCount) {
        Attributes<0>(node, {});
        int texts = 0;
        int answerLists = 0;
        for (const XmlNode& child : node.Children()) {
            std::string name = child.Name();
            if (name == "npc_text") {
                ++texts;
                NpcText(child);
            } else if (name == "answers") {
                ++answerLists;
                Answers(child, nodeCount);
            } else {
                Unknown(child);
            }
        }
        if (texts == 0) Add(node.Line(), "node has no npc_text");
        // The element is required even where there is nothing to answer; an empty one passes.
        if (answerLists != 1) Add(node.Line(), "node needs exactly one answers element");
    }

    void NpcText(const XmlNode& text) {
        Attributes(text, kNpcTextAttributes);
        NoChildren(text);
        if (!text.Attribute("quest_name")) Add(text.Line(), "npc_text without quest_name");
        Line(text, "npc_text");
    }

    void Answers(const XmlNode& answers, int nodeCount) {
        Attributes<0>(answers, {});
        for (const XmlNode& child : answers.Children()) {
            if (child.Name() == "answer")
                Answer(child, nodeCount);
            else
                Unknown(child);
        }
    }

    void Answer(const XmlNode& answer, int nodeCount) {
        Attributes(answer, kAnswerAttributes);
        int captions = 0;
        for (const XmlNode& child : answer.Children()) {
            if (child.Name() != "text") {
                Unknown(child);
                continue;
            }
            ++captions;
            Attributes<0>(child, {});
            NoChildren(child);
            Line(child, "caption");
        }
        if (captions != 1) Add(answer.Line(), "answer needs exactly one text");

        int line = answer.Line();
        // A missing or unreadable to_node is checked as 0, the value the loader gives it. With 3
        // nodes, 0 to 2 pass and 3 is reported.
        int toNode = answer.AttributeInt("to_node").value_or(0);
        if (toNode < 0 || toNode >= nodeCount) Add(line, "to_node " + std::to_string(toNode) + " is not a node");
        int questValue = answer.AttributeInt("quest_value").value_or(0);
        int needValue = answer.AttributeInt("need_quest_value").value_or(0);
        bool removeMoney = answer.AttributeBool("remove_money").value_or(false);
        bool rewardItem = answer.AttributeBool("reward_item").value_or(false);
        bool hasQuest = answer.Attribute("quest_name").has_value();
        // Without a name OnAnswerClick has nowhere to write, so a price or an item reward would
        // leave no trace in the quest and the answer would stay on offer.
        if (!hasQuest && (questValue > 0 || needValue != 0 || removeMoney || rewardItem))
            Add(line, "answer uses a quest value without quest_name");
        // OnAnswerClick takes the item path only for values above 0; at 0 the items would silently
        // not be handed over.
        if (rewardItem && questValue <= 0) Add(line, "reward_item needs quest_value above 0");
        // A paying answer must move its own quest off the value that shows it, or the
        // player can take the money again and again.
        bool writes = questValue > 0 || removeMoney;
        if (answer.AttributeBool("reward").value_or(false) && !(hasQuest && writes && questValue != needValue))
            Add(line, "reward answer does not change the value that shows it");
    }

    template <size_t N>
    void Attributes(const XmlNode& element, const std::array<const char*, N>& known) {
        for (const std::string& name : element.AttributeNames()) {
            // The order matters: the type tests apply to known names only, so a misspelt attribute
            // gives one finding, not two.
            if (!Contains(known, name)) {
                Add(element.Line(), "unknown attribute " + name + " on " + element.Name());
            } else if (Contains(kIntAttributes, name) && !element.AttributeInt(name)) {
                Add(element.Line(), name + " is not an integer");
            } else if (Contains(kBoolAttributes, name) && !element.AttributeBool(name)) {
                Add(element.Line(), name + " is not true, false, 1 or 0");
            }
        }
    }

    void NoChildren(const XmlNode& element) {
        for (const XmlNode& child : element.Children()) Unknown(child);
    }

    void Unknown(const XmlNode& element) { Add(element.Line(), "unknown element " + element.Name()); }

    // Lines and captions are shown as written: a blank one or one with stray spaces or
    // line breaks would show as such.
    void Line(const XmlNode& element, std::string_view what) {
        std::string text = element.Text();
        // True for empty text as well. The return below is needed because front() and back()
        // further down require at least one character.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            Add(element.Line(), std::string(what) + " is blank");
            return;
        }
        // Blanks inside a line are fine, but a line break is reported wherever it stands: "Good
        // day" passes, " Good day" and a text broken in the middle do not.
        bool padded = std::string_view(" \t\r\n").find(text.front()) != std::string_view::npos ||
                      std::string_view(" \t\r\n").find(text.back()) != std::string_view::npos ||
                      text.find_first_of("\r\n") != std::string::npos;
        if (padded) Add(element.Line(), std::string(what) + " has leading or trailing blanks or a line break");
    }

    std::string_view file_;
};

}  // namespace

// Applies the same syntax and root tests as DialogData::Load, but returns the messages instead of
// logging them and sets no size limit. A usable result can still carry findings; an unusable one
// carries exactly one.
DialogValidator::Result DialogValidator::Check(std::string_view xml, std::string_view fileName) {
    Result result;
    XmlDocument doc;
    if (!doc.Parse(xml)) {
        result.findings.push_back(std::string(fileName) + ":" + std::to_string(doc.ErrorLine()) + ": " + doc.Error());
        return result;
    }
    XmlNode root = doc.Root();
    if (root.Name() != "dialog") {
        result.findings.push_back(std::string(fileName) + ":" + std::to_string(root.Line()) +
                                  ": the root element is " + root.Name() + ", not dialog");
        return result;
    }
    result.usable = true;
    result.findings = CheckTree(root, fileName);
    return result;
}

std::vector<std::string> DialogValidator::CheckTree(const XmlNode& root, std::string_view fileName) {
    Checker checker(fileName);
    checker.Tree(root);
    // The move is explicit because a member of a local object is not moved on return by itself and
    // would be copied.
    return std::move(checker.findings);
}

std::vector<std::string> DialogValidator::CheckVillager(const DialogData& dialog, std::string_view fileName,
                                                        std::string_view dialogQuestName, int dialogRemovalIndex) {
    std::vector<std::string> out;
    std::string file(fileName);
    // CheckQuestProgress compares for equality at Start, so an index of 0 would already match a
    // stored value of 0.
    if (dialogRemovalIndex == 0)
        out.push_back(file + ": dialogRemovalIndex 0 removes the villager before the quest is taken");
    for (size_t n = 0; n < dialog.nodes.size(); ++n) {
        for (const DialogAnswer& a : dialog.nodes[n].Answers) {
            // The last condition keeps to answers whose click can really write the value. An
            // answer without a quest name compares unequal to any name, even an empty one.
            bool removes = a.QuestName == dialogQuestName && a.QuestValue == dialogRemovalIndex &&
                           (a.QuestValue > 0 || a.RemoveMoney);
            // The panel is closed by the villager's own handlers, which go with it, so the
            // removing answer has to close it first.
            if (removes && !a.EndDialog)
                out.push_back(file + ": node " + std::to_string(n) + ", \"" + a.Text +
                              "\" removes the villager without end_dialog");
        }
    }
    return out;
}

}  // namespace kh
