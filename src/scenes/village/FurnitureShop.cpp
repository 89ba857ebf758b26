// The village area: the furniture shop; built inactive, shown once the house stands.
#include "scenes/village/ShopPlace.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildFurnitureShop(SceneBuilder& b, Village& v) { BuildShopPlace(b, v, kFurnitureShop); }

}  // namespace kh::village
