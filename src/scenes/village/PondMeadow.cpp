// Туристка Оля on the pond meadow, and the ring she lost in the grass nearby. She leaves
// once the ring is handed back.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "quests/SearchQuest.h"
#include "platform/ui/Icons.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/QuestPlacesData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildPondMeadow(SceneBuilder& b, Village& v) {
    SceneNode root = BuildVillagerBody(b, kOlya);
    AddDialogue(b, v, root, kOlya);
    AddMarker(root, MarkerKind::Exclamation, kOlya.questName, 0);

    SceneNode ring = b.Root("Ring").KeyName().At(OnGround(kRingPosition, 0.05f));
    ring.Add<MeshRenderer>(Primitives::Cylinder(0.12f, 0.04f, 16), SceneArt::Glaze("Ring", Color{1, 0.82f, 0.3f}));
    ring.Add<SphereCollider>().radius = 0.15f;
    auto& search = ring.Add<SearchQuest>();
    search.questName = kOlya.questName;
    search.maxDistanceRay = kRingReach;
    search.spriteButton = Icons::Get(Icon::Take);
    b.Ref(search, "universalButton", search.universalButton, v.ui.actionButton.Get());
}

}  // namespace kh::village
