// Соседка Анна's yard: the fence quest. The fence, its pile of sections and its
// construction are built with the building site, which wires them to FenceQuest.
#include "quests/FenceQuest.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildAnnaYard(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kAnna);
    AddDialogue(b, v, root, kAnna);
    root.Add<FenceQuest>();
    AddMarker(root, MarkerKind::Exclamation, kAnna.questName, 0);
    AddMarker(root, MarkerKind::Question, kAnna.questName, 2);
}

}  // namespace kh::village
