// Гонщик Вадим by the race start; the race itself comes with the race quest.
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildRaceStart(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kVadim);
    AddDialogue(b, v, root, kVadim);
    AddMarker(root, MarkerKind::Exclamation, kVadim.questName, 0);
}

}  // namespace kh::village
