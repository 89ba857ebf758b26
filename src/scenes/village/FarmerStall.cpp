// The village area: the farmer's seed stall at the farm, at half the catalogue price.
#include "scenes/village/ShopPlace.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildFarmerStall(SceneBuilder& b, Village& v) { BuildShopPlace(b, v, kFarmerStall); }

}  // namespace kh::village
