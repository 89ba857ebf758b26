#pragma once
// A hand-over quest: the villager wants items from the backpack. Walking up with all of
// them makes the quest complete (2), so the dialogue offers the hand-in; the hand-in's
// value 3 takes the items out of the backpack. The backpack cannot be opened meanwhile.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "quests/QuestItem.h"
#include "quests/QuestState.h"

namespace kh {

class Inventory;
class Object;
class SaveLoadInventory;

class QuestInventory : public Component {
public:
    KH_COMPONENT(QuestInventory)
    static constexpr const char* kHandedOverDiagnostic = "Отдал все предметы из инвентаря";

    std::vector<QuestItem> requiredItems;
    std::string questName;
    Handle<Inventory> inventory;
    Handle<SaveLoadInventory> saveInventory;
    Handle<Object> inventoryButton;
    Handle<Object> inventoryPanel;
    QuestState questState = QuestState::Inactive;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void UpdateState();

    // Every required kind in the required amount, counted over all slots.
    bool HasAllItems() const;

private:
    void Leave();
    void CloseBackpack();
    void RemoveItems();
    void RemoveKind(int itemID, int amount);
    int CountKind(int itemID) const;
};

}  // namespace kh
