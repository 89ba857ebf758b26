// Механик Семён's garage: he sells the spare wheel once дед has sent the player.
#include "inventory/Item.h"
#include "quests/DialogManager.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildGarage(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kMechanic);
    DialogManager& d = AddDialogue(b, v, root, kMechanic);
    if (Item* wheel = CatalogueItem(b.GetWorld(), kWheelId, "Villager_Mechanic")) d.rewardItems = {{wheel, 1}};
    AddMarker(root, MarkerKind::Spanner, kMechanic.questName, 1);
}

}  // namespace kh::village
