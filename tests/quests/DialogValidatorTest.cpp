/*
 * Feeds dialogue documents to the validator and the loader and checks what they report. Damaged
 * samples each carry a single mistake and must yield a single finding that starts with file and
 * line. A sound sample must yield none, and a loaded one shows the values that absent attributes
 * take. Further checks hold a villager's removal settings against its tree and run the validator
 * over every dialogue among the text assets.
 */
#include <gtest/gtest.h>

#include "platform/storage/TextAssets.h"
#include "quests/DialogData.h"
#include "quests/DialogValidator.h"

namespace kh::test {
namespace {

struct Damaged {
    const char* what;
    const char* xml;
    const char* finding;  // what the one finding says, after "bad.xml:LINE: "
    // Counted from 1, in the document as the parser sees it.
    int line;
};

constexpr const char* kGood = R"(<dialog>
<node>
<npc_text quest_name="Q">Строка.</npc_text>
<answers><answer quest_name="Q" quest_value="1" to_node="0"><text>Да</text></answer></answers>
</node>
</dialog>)";

class DamagedDocuments : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedDocuments, GiveOneFindingWithFileAndLine) {
    const Damaged& d = GetParam();
    DialogValidator::Result r = DialogValidator::Check(d.xml, "bad.xml");
    // Exactly one finding also means that a mistake must not set off follow-up complaints. The
    // message prints the first finding only if there is one, since indexing an empty list would be
    // undefined.
    ASSERT_EQ(r.findings.size(), 1u) << d.what << (r.findings.empty() ? "" : ": " + r.findings[0]);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // for example for "bad.xml:4: ".
    EXPECT_EQ(r.findings[0].rfind("bad.xml:" + std::to_string(d.line) + ": ", 0), 0u) << r.findings[0];
    EXPECT_NE(r.findings[0].find(d.finding), std::string::npos) << r.findings[0];
}

#define NODE_WITH(answer) "<dialog>\n<node><npc_text quest_name=\"Q\">Строка.</npc_text>\n<answers>\n" answer "\n</answers></node>\n</dialog>"

INSTANTIATE_TEST_SUITE_P(
    Checks, DamagedDocuments,
    ::testing::Values(
        Damaged{"malformed", "<dialog>\n<node>\n</dialog>", "mismatch", 3},
        Damaged{"wrong root", "<dialogue/>", "not dialog", 1},
        Damaged{"unknown element", "<dialog>\n<nod/>\n</dialog>", "unknown element nod", 2},
        Damaged{"unknown attribute", NODE_WITH("<answer to_nod=\"1\"><text>Да</text></answer>"),
                "unknown attribute to_nod", 4},
        Damaged{"not an int", NODE_WITH("<answer to_node=\"один\"><text>Да</text></answer>"), "not an integer", 4},
        Damaged{"not a boolean", NODE_WITH("<answer end_dialog=\"yes\"><text>Да</text></answer>"), "not true", 4},
        Damaged{"no npc_text", "<dialog>\n<node><answers/></node>\n</dialog>", "no npc_text", 2},
        Damaged{"two answers lists",
                "<dialog>\n<node><npc_text quest_name=\"Q\">А.</npc_text><answers/><answers/></node>\n</dialog>",
                "exactly one answers", 2},
        Damaged{"answer without text", NODE_WITH("<answer/>"), "exactly one text", 4},
        Damaged{"dangling to_node", NODE_WITH("<answer to_node=\"1\"><text>Да</text></answer>"), "to_node 1", 4},
        Damaged{"quest value without quest", NODE_WITH("<answer quest_value=\"1\"><text>Да</text></answer>"),
                "without quest_name", 4},
        Damaged{"gate without quest", NODE_WITH("<answer need_quest_value=\"2\"><text>Да</text></answer>"),
                "without quest_name", 4},
        Damaged{"npc_text without quest", "<dialog>\n<node><npc_text>А.</npc_text><answers/></node>\n</dialog>",
                "npc_text without quest_name", 2},
        Damaged{"reward_item without value",
                NODE_WITH("<answer quest_name=\"Q\" reward_item=\"true\"><text>Да</text></answer>"),
                "reward_item needs quest_value", 4},
        Damaged{"reward paid again and again",
                NODE_WITH("<answer quest_name=\"Q\" need_quest_value=\"2\" reward=\"true\"><text>Да</text></answer>"),
                "reward answer does not change", 4},
        Damaged{"padded caption", NODE_WITH("<answer><text> Да</text></answer>"), "leading or trailing", 4},
        Damaged{"blank line", "<dialog>\n<node><npc_text quest_name=\"Q\">  </npc_text><answers/></node>\n</dialog>",
                "blank", 2}),
    [](const ::testing::TestParamInfo<Damaged>& param) { return "Case" + std::to_string(param.index); });

// Absent attributes load as node 0, false and no quest name. Booleans accept "1" and any-case
// "TRUE", as the two set here show, while "yes" is a finding in the table above.
TEST(DialogValidator, SoundDocumentHasNoFindingAndLoadsWithDefaults) {
    EXPECT_TRUE(DialogValidator::Check(kGood, "good.xml").findings.empty());
    std::optional<DialogData> d = DialogData::Load(R"(<dialog><node><npc_text quest_name="Q">А</npc_text>
        <answers><answer end_dialog="1" reward="TRUE"><text>Б</text></answer></answers></node></dialog>)");
    // Asserted, because the lines below read through the optional.
    ASSERT_TRUE(d);
    const DialogAnswer& a = d->nodes[0].Answers[0];
    EXPECT_EQ(a.NextNode, 0);
    EXPECT_TRUE(a.EndDialog);
    EXPECT_TRUE(a.Reward);
    EXPECT_FALSE(a.RewardItem);
    EXPECT_FALSE(a.QuestName);
    EXPECT_EQ(a.Text, "Б");
    EXPECT_FALSE(DialogData::Load("<root/>")) << "a document that is not a dialogue gives no tree";
    // One byte over the limit gives no tree.
    EXPECT_FALSE(DialogData::Load(std::string(DialogData::kMaxDocumentBytes + 1, ' ')));
}

TEST(DialogValidator, VillagerFieldsAgainstTheTree) {
    std::optional<DialogData> d = DialogData::Load(
        R"(<dialog><node><npc_text quest_name="Q">А</npc_text><answers>
        <answer quest_name="Q" quest_value="3"><text>Б</text></answer></answers></node></dialog>)");
    ASSERT_TRUE(d);
    // The answer sets Q to 3, the index that removes this villager, but does not end the dialogue,
    // so the panel would lose its speaker mid-conversation.
    std::vector<std::string> f = DialogValidator::CheckVillager(*d, "v.xml", "Q", 3);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NE(f[0].find("without end_dialog"), std::string::npos);
    // A key never written reads 0, so removal index 0 would take the villager away at the first
    // start.
    EXPECT_EQ(DialogValidator::CheckVillager(*d, "v.xml", "Q", 0).size(), 1u);
    // No answer sets Q to 99, and this is accepted: such a villager simply stays.
    EXPECT_TRUE(DialogValidator::CheckVillager(*d, "v.xml", "Q", 99).empty());
}

TEST(DialogValidator, EveryShippedDocumentIsClean) {
    int documents = 0;
    for (const std::string& name : TextAssets::Names()) {
        // Other text assets share the list; only names beginning with this folder are dialogues.
        if (name.rfind("dialogues/", 0) != 0) continue;
        ++documents;
        std::optional<std::string> text = TextAssets::Find(name);
        // Stops the test here, since the text is dereferenced on the next line.
        ASSERT_TRUE(text) << name;
        DialogValidator::Result r = DialogValidator::Check(*text, name);
        EXPECT_TRUE(r.usable) << name;
        // Each finding is added as its own failure without stopping, so one run lists the problems
        // of all documents.
        for (const std::string& f : r.findings) ADD_FAILURE() << f;
    }
    // Guards against passing on an empty or shortened list. The number has to change whenever a
    // dialogue is added or removed.
    EXPECT_EQ(documents, 8);
}

}  // namespace
}  // namespace kh::test
