// Маляр Степан by the barn; the painting itself comes with the painting quest.
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildPainterBarn(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kStepan);
    AddDialogue(b, v, root, kStepan);
    AddMarker(root, MarkerKind::Exclamation, kStepan.questName, 0);
}

}  // namespace kh::village
