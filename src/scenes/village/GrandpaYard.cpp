// Дед Михаил's yard: the wheel quest's start and its hand-in, where the pickup's keys
// are given.
#include "inventory/Item.h"
#include "quests/DialogManager.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildGrandpaYard(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kGrandpa);
    DialogManager& d = AddDialogue(b, v, root, kGrandpa);
    if (Item* keys = CatalogueItem(b.GetWorld(), kPickupKeysId, "Villager_Grandpa")) d.rewardItems = {{keys, 1}};
    AddMarker(root, MarkerKind::Exclamation, kGrandpa.questName, 0);
    AddMarker(root, MarkerKind::Question, kGrandpa.questName, 2);
}

}  // namespace kh::village
