// The village area: the roadside kiosk by the ring road.
#include "scenes/village/ShopPlace.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildRoadsideKiosk(SceneBuilder& b, Village& v) { BuildShopPlace(b, v, kRoadsideKiosk); }

}  // namespace kh::village
