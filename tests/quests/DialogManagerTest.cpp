/*
 * Plays conversations through the dialogue panel and checks what each answer does to the balance,
 * the backpack, the stored quest values and the next line shown. A test starts the game, adds a
 * villager with a small XML tree, enters its range and presses answers by caption. Quest values
 * live in the preference store, so some tests write there directly or restart to see what
 * persists. Drawing and writing have a fixed order that several tests depend on: a click draws the
 * next node first and stores its value afterwards.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "quests/QuestFixture.h"
#include "vehicles/GetInCar.h"

namespace kh::test {
namespace {

// Price 1500; the villager gives one Bolt for item rewards and pays 300 for `reward`.
struct MoneyCase {
    // One row: the state before the click, then the expected state after it. In these rows the
    // expected event count is 1 exactly when the quest value is written.
    const char* what;
    const char* answer;  // attributes of the one answer, captioned "Да"
    int balance;
    bool fullBackpack;
    int balanceAfter;
    int questAfter;
    int events;
    int boltsAfter;
};

class MoneyTable : public QuestTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyTable, ChargesAtMostOnceAndWritesOnlyWhenPaid) {
    const MoneyCase& c = GetParam();
    // Stored before the game starts, so the game begins with this balance.
    PreferenceStore::SetInt(MoneyManager::kBalanceKey, c.balance);
    StartQuestGame();
    // A stack in every slot leaves no free one for the bolt.
    if (c.fullBackpack)
        for (int i = 0; i < kSlotCount; ++i) Put(i, kCoin, 1000);
    DialogManager& d = *AddVillager(OneNode(std::string("<answer ") + c.answer + "><text>Да</text></answer>"));
    d.requiredAmount = 1500;
    d.reward = 300;
    d.rewardItems = {{&Template(kBolt), 1}};
    Enter(d);
    Answer("Да");

    EXPECT_EQ(MoneyManager::Balance(), c.balanceAfter) << c.what;
    EXPECT_EQ(QuestValues::Read("Q"), c.questAfter) << c.what;
    EXPECT_EQ(events_, c.events) << c.what;
    int bolts = 0;
    // Summed over all stacks, since the count matters and not the slot it lands in.
    for (const Stack& s : Contents())
        if (s.id == kBolt) bolts += s.amount;
    EXPECT_EQ(bolts, c.boltsAfter) << c.what;
    EXPECT_EQ(Line(), "Дальше.") << c.what << ": the next node is on show whatever the payment did";
}

// The price is 1500. With 1000 the charge fails and Q stays 0; with 5000 it leaves 3500. A full
// backpack stops the item reward before any money is taken. An answer with both reward_item and
// remove_money is still charged once: 3500, not 2000. In the last row the charge fails and Q stays
// 0, yet the separate reward of 300 is paid, giving 1300. Every row has to_node 1, so the second
// node shows each time.
INSTANTIATE_TEST_SUITE_P(
    Answers, MoneyTable,
    ::testing::Values(
        MoneyCase{"paid reset, short", R"(to_node="1" quest_name="Q" quest_value="1" remove_money="true")", 1000,
                  false, 1000, 0, 0, 0},
        MoneyCase{"paid reset, paid", R"(to_node="1" quest_name="Q" quest_value="1" remove_money="true")", 5000,
                  false, 3500, 1, 1, 0},
        MoneyCase{"item reward, backpack full", R"(to_node="1" quest_name="Q" quest_value="1" reward_item="true")",
                  5000, true, 5000, 0, 0, 0},
        MoneyCase{"item reward, short", R"(to_node="1" quest_name="Q" quest_value="1" reward_item="true")", 1000,
                  false, 1000, 0, 0, 0},
        MoneyCase{"item reward with remove_money", R"(to_node="1" quest_name="Q" quest_value="1" reward_item="true" remove_money="true")",
                  5000, false, 3500, 1, 1, 1},
        MoneyCase{"unpaid answer still pays its reward", R"(to_node="1" quest_name="Q" quest_value="1" remove_money="true" reward="true")",
                  1000, false, 1300, 0, 0, 0}),
    [](const ::testing::TestParamInfo<MoneyCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(QuestTest, FullBackpackShowsTheRoomMessage) {
    StartQuestGame();
    for (int i = 0; i < kSlotCount; ++i) Put(i, kCoin, 1000);
    DialogManager& d = *AddVillager(OneNode(R"(<answer quest_name="Q" quest_value="1" reward_item="true"><text>Да</text></answer>)"));
    d.rewardItems = {{&Template(kBolt), 1}};
    Enter(d);
    Answer("Да");
    // The refusal names the missing room, so the player knows what to clear.
    EXPECT_EQ(Message(), DialogManager::kNoRoomMessage);
}

TEST_F(QuestTest, LineAndAnswersFollowTheStoredValueAndAreRedrawnOnRequest) {
    StartQuestGame();
    // Two lines and two answers are gated on Q, and one answer has no gate. The ungated one has no
    // to_node, so pressing it draws node 0 again with the values stored by then.
    DialogManager& d = *AddVillager(R"(<dialog><node>
        <npc_text quest_name="Q" need_quest_value="0">Ноль.</npc_text>
        <npc_text quest_name="Q" need_quest_value="1">Один.</npc_text>
        <answers>
          <answer quest_name="Q" need_quest_value="0" quest_value="1"><text>Взять</text></answer>
          <answer quest_name="Q" need_quest_value="1"><text>Обновить</text></answer>
          <answer><text>Всегда</text></answer>
        </answers></node></dialog>)");
    Enter(d);
    EXPECT_EQ(Line(), "Ноль.") << "a key never written reads 0";
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Взять", "Всегда"}));
    Answer("Взять");
    EXPECT_EQ(QuestValues::Read("Q"), 1);
    EXPECT_EQ(events_, 1);
    // The click redrew the node while Q was still 0 and only then stored 1. The new line appears
    // with the next draw, not with this one.
    EXPECT_EQ(Line(), "Ноль.") << "drawn with the values before the click";
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Взять", "Всегда"}));
    Answer("Взять");  // the stale button still works once: it sets the same value
    Answer("Всегда");
    EXPECT_EQ(Line(), "Один.");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Обновить", "Всегда"}));

    // Written past the dialogue, to a value that no gate mentions. Lines have a fallback, the
    // first one, but gated answers have none, so just the ungated answer is left.
    PreferenceStore::SetInt("Q", 7);
    Answer("Всегда");
    EXPECT_EQ(Line(), "Ноль.") << "a value no variant names falls back to the first line";
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Всегда"}));
}

TEST_F(QuestTest, LeavingAndGettingIntoACarCloseAndStartAgainAtNodeZero) {
    StartQuestGame();
    DialogManager& d = *AddVillager(OneNode(R"(<answer to_node="1"><text>Дальше</text></answer>)"));
    Enter(d);
    Answer("Дальше");
    EXPECT_EQ(d.currentNode, 1);
    Leave(d);
    EXPECT_FALSE(PanelShown());
    Enter(d);
    // This is node 0's line: entering again starts over instead of resuming at node 1.
    EXPECT_EQ(Line(), "Строка.");
    Answer("Дальше");
    // No leave is sent here; the event alone has to close the panel and reset the node.
    GetInCar::actionSit.Raise();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(d.currentNode, 0);
}

TEST_F(QuestTest, RemovalAtStartAndAfterHandInLeavesDeadButtons) {
    StartQuestGame();
    // Kept as a handle, not a reference, because the villager may already be gone when the call
    // returns; the handle then tests false.
    Handle<DialogManager> gone = AddVillager(OneNode(""), "Absent", 0);
    EXPECT_FALSE(gone) << "removal index 0 with an absent key removes the villager at once";

    Handle<DialogManager> d = AddVillager(
        OneNode(R"(<answer quest_name="Q" quest_value="3" end_dialog="true" reward="true"><text>Отдать</text></answer>)"),
        "Q", 3);
    d->reward = 1000;
    // Q still reads 0 at this point, which differs from the removal index 3, so the villager is
    // there to talk to.
    Enter(*d);
    Answer("Отдать");
    // The answer stored 3, the removal index, so the villager disappears within the click itself.
    EXPECT_FALSE(d);
    // Drawn by the click before the value was written; its villager is gone now.
    Handle<Button> stale = AnswerButton("Отдать");
    ASSERT_TRUE(stale);
    EXPECT_EQ(MoneyManager::Balance(), 6000);
    EXPECT_FALSE(PanelShown());
    // The button outlives its villager, so its handler has to notice that before paying. Otherwise
    // a second press would add another 1000.
    stale->onClick.Invoke();
    EXPECT_EQ(MoneyManager::Balance(), 6000) << "a removed villager's button does nothing";
    EXPECT_EQ(events_, 1);

    // Only the stored Q = 3 carries the removal over to the next start.
    Restart();
    StartQuestGame();
    Handle<DialogManager> again = AddVillager(OneNode(""), "Q", 3);
    EXPECT_FALSE(again) << "removed again at every later start";
}

TEST_F(QuestTest, NoTreeOrADanglingNodeNeverCrashes) {
    StartQuestGame();
    LogCapture log;
    DialogManager& silent = *AddVillager("<dialog><node>");
    Enter(silent);
    // Entering a second time gives the missing tree a chance to be reported twice; the counts
    // below allow one.
    Enter(silent);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Containing(log, "test.xml:1:"), 1u) << "the parse error names file and line";
    EXPECT_EQ(Containing(log, "no dialogue tree"), 1u) << "said once";

    // The tree has nodes 0 and 1, so 5 points nowhere. The conversation closes and returns to node
    // 0 instead of indexing past the end.
    DialogManager& d = *AddVillager(OneNode(R"(<answer to_node="5"><text>Куда</text></answer>)"));
    Enter(d);
    Answer("Куда");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(d.currentNode, 0);
    EXPECT_EQ(Containing(log, "node 5 does not exist"), 1u);
}

TEST_F(QuestTest, AnotherTypeUnderAQuestKeyReadsZeroWithOneWarning) {
    StartQuestGame();
    PreferenceStore::SetString("Hand_Edited", "два");
    LogCapture log;
    // Read twice on purpose: both reads must give 0, but only the first may warn.
    EXPECT_EQ(QuestValues::Read("Hand_Edited"), 0);
    EXPECT_EQ(QuestValues::Read("Hand_Edited"), 0);
    EXPECT_EQ(Containing(log, "Hand_Edited"), 1u);
}

}  // namespace
}  // namespace kh::test
