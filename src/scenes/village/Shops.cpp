// The post office's front on the main street (a counter under a striped awning with its
// name on a board above it), the name boards of the shops and the administration's board.
#include "scenes/ArtKit.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildShops(SceneBuilder& b, Village&) {
    SceneNode shops = b.Root("Shops");
    for (const ShopFrontSpot& s : kShopFronts) {
        Object& front = ArtKit::BuildShopFront(shops, s.name, {s.xz.x, GroundHeight(s.xz.x, s.xz.y), s.xz.y}, s.yaw,
                                               s.sign, s.awning);
        b.KeyName(front);
    }
    for (const NameBoardSpot& n : kShopNameBoards)
        ArtKit::Place(shops, n.name, ArtKit::SignBoard(n.text, {2.6f, 0.6f}, {0.12f, 0.3f, 0.55f}, {1, 1, 1}, kNameBoardHeight),
                      {n.position.x, GroundHeight(n.position.x, n.position.z), n.position.z}, 180, false);
    const Vec3 a = kAdministrationSign;
    ArtKit::Place(shops, "AdministrationSign",
                  ArtKit::SignBoard(kAdministrationText, {2.2f, 0.5f}, {0.75f, 0.12f, 0.12f}, {1, 0.95f, 0.85f}, 1.6f),
                  {a.x, GroundHeight(a.x, a.z), a.z}, 0);
}

}  // namespace kh::village
