#pragma once
// A villager who talks: the trigger volume around the villager opens the dialogue panel
// with the line of the current node and one button per answer available in the current
// quest state. An answer moves the tree and may close the panel, set a quest value,
// charge the price, hand over items and pay the reward; `taskSelected` then tells every
// quest component to read its value again.
#include <optional>
#include <string>
#include <vector>

#include "inventory/RewardItems.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "quests/DialogData.h"

namespace kh {

class Object;
class Text;

class DialogManager : public Component {
public:
    KH_COMPONENT(DialogManager)
    static constexpr const char* kNoRoomMessage = "Недостаточно места в рюкзаке чтобы все положить";
    static constexpr float kNoRoomSeconds = 3.0f;

    std::string dialogData;  // the document's text
    std::string dialogName;  // its file name, for diagnostics
    Handle<Object> dialogPanel;
    Handle<Text> npcText;
    Handle<Object> answersPanel;
    Handle<Object> answerButtonTemplate;  // a button with a caption label among its children
    int dialogRemovalIndex = 0;
    int reward = 0;
    std::vector<RewardItems> rewardItems;
    std::string DialogQuestName;
    int requiredAmount = 0;
    int currentNode = 0;
    std::optional<DialogData> dialog;

    // Raised after an answer has written a quest value, inside the click.
    static inline Event taskSelected;

    int RequiredAmount() const { return requiredAmount; }
    void SetRequiredAmount(int amount) { requiredAmount = amount; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Shows the panel for `currentNode`.
    void ShowDialog();
    // Closes the panel and starts again at node 0 (getting into a car).
    void Clear();
    // The line of `node` for the stored quest values.
    std::string_view GetNpcTextForCurrentQuestState(const DialogNode& node) const;
    static bool IsAnswerAvailable(const DialogAnswer& answer);
    // Writes and flushes the value, removes the villager if that was the removal value,
    // then raises `taskSelected`.
    void UpdateQuest(const std::string& questName, int questValue);

private:
    void CreateAnswerButton(int nodeIndex, int answerIndex);
    void OnAnswerClick(int nodeIndex, int answerIndex);
    // The item reward with its price: room first, then the charge, then the items.
    bool ChargeAndHandOver();
    void CheckQuestProgress();
    void HidePanel();

    bool warnedNoTree_ = false;
};

}  // namespace kh
