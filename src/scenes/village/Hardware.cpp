// The village area: Хозтовары, the hardware shop beside the grocery.
#include "scenes/village/ShopPlace.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildHardware(SceneBuilder& b, Village& v) { BuildShopPlace(b, v, kHardware); }

}  // namespace kh::village
