// The village area: Продукты, the grocery on the main street.
#include "scenes/village/ShopPlace.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildGrocery(SceneBuilder& b, Village& v) { BuildShopPlace(b, v, kGrocery); }

}  // namespace kh::village
