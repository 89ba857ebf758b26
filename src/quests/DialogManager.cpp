/*
 * Runs one villager's conversation as a small state machine over the loaded tree: currentNode is
 * the state, and entering the trigger draws it. ShowDialog rebuilds the panel, each button carries
 * its node and answer index back to OnAnswerClick, and that click moves the state, redraws, and
 * then applies the quest value, items and money. Lines and answers are chosen by values in
 * QuestValues, which other components write too, so they are read anew at each draw. Leaving the
 * trigger or sitting down in a car puts the state back to node 0.
 */
#include "quests/DialogManager.h"

#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "quests/DialogValidator.h"
#include "quests/QuestValues.h"
#include "vehicles/GetInCar.h"

namespace kh {
namespace {

bool IsPlayer(const Collider& other) { return other.GetObject().CompareTag("Player"); }

// A line without a quest name counts as value 0, so with the default NeedQuestValue of 0 it
// matches at once and hides the variants after it.
int StoredValue(const std::optional<std::string>& questName) {
    return questName ? QuestValues::Read(*questName) : 0;
}

}  // namespace

void DialogManager::Start() {
    HidePanel();
    dialog = DialogData::Load(dialogData, dialogName);
    if (dialog) {
        for (const std::string& f : DialogValidator::CheckVillager(*dialog, dialogName, DialogQuestName, dialogRemovalIndex))
            Log::Warning(f);
    }
    // Runs even when the tree failed to load: a villager whose quest already stands at the removal
    // value must go at start, not just after a click.
    CheckQuestProgress();
}

void DialogManager::OnEnable() { GetInCar::actionSit.Add(this, &DialogManager::Clear); }

void DialogManager::OnDisable() { GetInCar::actionSit.Remove(this, &DialogManager::Clear); }

void DialogManager::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other)) ShowDialog();
}

void DialogManager::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    HidePanel();
    currentNode = 0;
}

void DialogManager::Clear() {
    HidePanel();
    currentNode = 0;
}

void DialogManager::HidePanel() {
    if (dialogPanel) dialogPanel->SetActive(false);
}

std::string_view DialogManager::GetNpcTextForCurrentQuestState(const DialogNode& node) const {
    if (node.NpcTexts.empty()) return {};
    // The first match in document order wins. With variants for values 0 and 1 of one quest, a
    // stored 1 picks the second; a stored 2 matches neither and falls back to the first. The
    // returned view points into the tree, so it is valid only as long as the tree is.
    for (const NpcTextVariant& v : node.NpcTexts) {
        if (StoredValue(v.QuestName) == v.NeedQuestValue) return v.Text;
    }
    return node.NpcTexts.front().Text;
}

bool DialogManager::IsAnswerAvailable(const DialogAnswer& answer) {
    // Unlike a line, an answer without a quest name is offered whatever its NeedQuestValue says.
    return !answer.QuestName || QuestValues::Read(*answer.QuestName) == answer.NeedQuestValue;
}

void DialogManager::ShowDialog() {
    if (!dialog) {
        if (!warnedNoTree_) Log::Warning(dialogName + ": this villager has no dialogue tree and stays silent");
        warnedNoTree_ = true;
        return;
    }
    // Loading only warns about a bad to_node, so the index is tested here before it is used: with
    // 3 nodes, 3 and -1 both end up here. Going back to 0 lets the next visit start normally.
    if (currentNode < 0 || currentNode >= int(dialog->nodes.size())) {
        Log::Warning(dialogName + ": node " + std::to_string(currentNode) + " does not exist; the dialogue closes");
        HidePanel();
        currentNode = 0;
        return;
    }
    if (!dialogPanel || !npcText || !answersPanel || !answerButtonTemplate) {
        Log::Warning(dialogName + ": the dialogue panel is not wired");
        return;
    }
    dialogPanel->SetActive(true);
    const DialogNode& node = dialog->nodes[size_t(currentNode)];
    npcText->text = GetNpcTextForCurrentQuestState(node);
    // The old buttons go at the end of the frame, so the click that got here runs to its end.
    for (int i = 0; i < answersPanel->ChildCount(); ++i) GetWorld().Destroy(answersPanel->GetChild(i));
    // The button gets the answer's index in the full list, not its place among the visible ones.
    // If answer 0 is hidden, the first button still carries 1, which is what OnAnswerClick looks
    // up.
    for (size_t a = 0; a < node.Answers.size(); ++a) {
        if (IsAnswerAvailable(node.Answers[a])) CreateAnswerButton(currentNode, int(a));
    }
}

void DialogManager::CreateAnswerButton(int nodeIndex, int answerIndex) {
    Object& copy = GetWorld().Instantiate(*answerButtonTemplate, answersPanel.Get());
    copy.SetActive(true);
    const DialogAnswer& answer = dialog->nodes[size_t(nodeIndex)].Answers[size_t(answerIndex)];
    if (Text* caption = copy.GetComponentInChildren<Text>(true)) caption->text = answer.Text;
    Button* button = copy.GetComponent<Button>();
    if (!button) {
        Log::Warning(dialogName + ": the answer button template has no Button");
        return;
    }
    // The listener holds a handle and two indices instead of pointers, because the villager can be
    // destroyed while its buttons still exist; the click then finds no manager and does nothing.
    Handle<DialogManager> self(this);
    button->onClick.AddListener(*this, [self, nodeIndex, answerIndex] {
        if (DialogManager* manager = self.Get()) manager->OnAnswerClick(nodeIndex, answerIndex);
    });
}

void DialogManager::OnAnswerClick(int nodeIndex, int answerIndex) {
    if (!dialog) return;
    // A copy: the tree stays, but the record must not depend on what the effects do.
    const DialogAnswer answer = dialog->nodes[size_t(nodeIndex)].Answers[size_t(answerIndex)];
    // The next node is drawn with the values as they were before this click.
    currentNode = answer.NextNode;
    ShowDialog();
    // Must follow ShowDialog, which activates the panel and would undo an earlier hide.
    if (answer.EndDialog) HidePanel();

    // One charge per click at most: an item reward charges in its own step, a plain paid
    // answer writes only once it is paid.
    bool itemReward = answer.RewardItem && answer.QuestValue > 0;
    if (itemReward) {
        if (ChargeAndHandOver() && answer.QuestName) UpdateQuest(*answer.QuestName, answer.QuestValue);
    } else if (answer.RemoveMoney) {
        if (MoneyManager::RemoveMoney(requiredAmount) && answer.QuestName)
            UpdateQuest(*answer.QuestName, answer.QuestValue);
    } else if (answer.QuestValue > 0 && answer.QuestName) {
        UpdateQuest(*answer.QuestName, answer.QuestValue);
    }
    if (answer.Reward) MoneyManager::AddMoney(reward);
}

bool DialogManager::ChargeAndHandOver() {
    Inventory* inventory = GetWorld().FindFirst<Inventory>();
    if (!inventory) {
        Log::Warning(dialogName + ": no backpack in the scene for the item reward");
        return false;
    }
    // A reward without its items is a set-up fault: charging for it would take money for nothing.
    bool complete = !rewardItems.empty();
    // One entry without an item or with an amount of 0 refuses the whole reward, as does an empty
    // list.
    for (const RewardItems& entry : rewardItems) complete = complete && entry.item && entry.amountToGive > 0;
    if (!complete) {
        Log::Warning(dialogName + ": the item reward is not set up; nothing is charged or handed over");
        return false;
    }
    // Room first, so that a full backpack never costs money.
    if (!inventory->TryAddItems(rewardItems)) {
        MessageManager::DisplayStaticMessage(kNoRoomMessage, kNoRoomSeconds);
        return false;
    }
    // A failed charge returns before any item is created, and the false result keeps the caller
    // from writing the quest value.
    if (!MoneyManager::RemoveMoneyWithBackpack(requiredAmount)) return false;
    for (const RewardItems& entry : rewardItems) {
        Object& copy = GetWorld().Instantiate(entry.item->GetObject());
        Item* item = copy.GetComponent<Item>();
        if (!item) {
            Log::Warning(dialogName + ": a reward item template has no Item");
            GetWorld().Destroy(&copy);
            continue;
        }
        // The amount is set on the copy, so the template keeps its own stack size for the next
        // reward.
        item->amountInStack = entry.amountToGive;
        inventory->AddItem(*item, nullptr, "reward");
    }
    return true;
}

void DialogManager::UpdateQuest(const std::string& questName, int questValue) {
    // The value must be stored before the event: listeners such as FenceQuest::UpdateState are
    // handed nothing and read it again from QuestValues.
    QuestValues::Write(questName, questValue);
    PreferenceStore::Save();
    CheckQuestProgress();
    taskSelected.Raise();
}

void DialogManager::CheckQuestProgress() {
    // An exact match, not a threshold: with a removal index of 2, a stored 3 leaves the villager
    // standing.
    if (QuestValues::Read(DialogQuestName) == dialogRemovalIndex) GetWorld().Destroy(&GetObject());
}

}  // namespace kh
