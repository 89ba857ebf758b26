// Бабушка Валя's house: the potato hand-over. Her QuestInventory comes before her
// DialogManager on the object, so that walking up with the potatoes completes the quest
// before the panel is drawn.
#include "inventory/Inventory.h"
#include "inventory/SaveLoadInventory.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "quests/QuestInventory.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildValyaHouse(SceneBuilder& b, Village& v) {
    World& world = b.GetWorld();
    SceneNode root = BuildVillagerBody(b, kValya);
    auto& handOver = root.Add<QuestInventory>();
    handOver.questName = kValya.questName;
    // A kind the catalogue lacks is never counted, so the quest simply cannot complete.
    CatalogueItem(world, kPotatoId, "Villager_Valya");
    handOver.requiredItems = {{kPotatoId, kPotatoesWanted}};
    const BackpackUi& backpack = v.backpack;
    b.Ref(handOver, "inventory", handOver.inventory, backpack.inventory.Get());
    b.Ref(handOver, "saveInventory", handOver.saveInventory, backpack.save.Get());
    b.Ref(handOver, "inventoryButton", handOver.inventoryButton, &backpack.backpackButton->GetObject());
    b.Ref(handOver, "inventoryPanel", handOver.inventoryPanel, backpack.panel.Get());
    AddDialogue(b, v, root, kValya);
    AddMarker(root, MarkerKind::Exclamation, kValya.questName, 0);
}

}  // namespace kh::village
