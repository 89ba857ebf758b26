/*
 * Turns a villager's XML text into plain records in two passes over one parsed tree: the
 * validator's findings are logged as warnings, then the readers copy the values. Size, syntax and
 * the root's name can refuse a document; findings do not, so a loaded tree may still hold a
 * to_node that points nowhere, and DialogManager checks the index before it draws.
 */
#include "quests/DialogData.h"

#include "platform/base/Log.h"
#include "platform/storage/Xml.h"
#include "quests/DialogValidator.h"

namespace kh {
namespace {

NpcTextVariant ReadNpcText(const XmlNode& e) {
    NpcTextVariant v;
    // The name stays optional because its absence has a meaning: DialogManager takes the stored
    // value as 0 for such a line.
    v.QuestName = e.Attribute("quest_name");
    v.NeedQuestValue = e.AttributeInt("need_quest_value").value_or(0);
    v.Text = e.Text();
    return v;
}

DialogAnswer ReadAnswer(const XmlNode& e) {
    DialogAnswer a;
    a.NextNode = e.AttributeInt("to_node").value_or(0);
    a.EndDialog = e.AttributeBool("end_dialog").value_or(false);
    a.QuestValue = e.AttributeInt("quest_value").value_or(0);
    a.NeedQuestValue = e.AttributeInt("need_quest_value").value_or(0);
    a.QuestName = e.Attribute("quest_name");
    a.Reward = e.AttributeBool("reward").value_or(false);
    a.RewardItem = e.AttributeBool("reward_item").value_or(false);
    a.RemoveMoney = e.AttributeBool("remove_money").value_or(false);
    a.Text = e.Child("text").Text();
    return a;
}

}  // namespace

std::optional<DialogData> DialogData::Load(std::string_view xml, std::string_view fileName) {
    if (xml.size() > kMaxDocumentBytes) {
        Log::Error(std::string(fileName) + ":1: the document is larger than " + std::to_string(kMaxDocumentBytes) +
                   " bytes and was not read");
        return std::nullopt;
    }
    XmlDocument doc;
    if (!doc.Parse(xml)) {
        Log::Error(std::string(fileName) + ":" + std::to_string(doc.ErrorLine()) + ": " + doc.Error());
        return std::nullopt;
    }
    XmlNode root = doc.Root();
    if (root.Name() != "dialog") {
        Log::Error(std::string(fileName) + ":" + std::to_string(root.Line()) + ": the root element is " + root.Name() +
                   ", not dialog");
        return std::nullopt;
    }
    for (const std::string& finding : DialogValidator::CheckTree(root, fileName)) Log::Warning(finding);

    DialogData data;
    for (const XmlNode& n : root.Children("node")) {
        // A node is added even if it turns out to have no lines or answers, so that its index
        // equals its place in the document and to_node values keep pointing at the right one.
        DialogNode& node = data.nodes.emplace_back();
        for (const XmlNode& t : n.Children("npc_text")) node.NpcTexts.push_back(ReadNpcText(t));
        for (const XmlNode& a : n.Child("answers").Children("answer")) node.Answers.push_back(ReadAnswer(a));
    }
    return data;
}

}  // namespace kh
