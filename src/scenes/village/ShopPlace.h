#pragma once
// A counter place of the village: its trigger volume, a counter, a seller behind it
// and a small building with an awning. Shops and buyers are built on it.
#include "scenes/SceneBuilder.h"

namespace kh {

class ReturnItemTrigger;
struct ShopUi;
struct Village;

namespace village {

struct CounterSpot;
struct ShopSpot;

// The place with its trigger volume on the returned object (the volume's centre).
SceneNode BuildCounterPlace(SceneBuilder& b, const CounterSpot& spot);
// The 1 x 2 x 1 volume beside a place that puts the held item back, at `doorXZ` in the
// world (default: beside the place's left front corner).
ReturnItemTrigger* BuildReturnVolume(SceneBuilder& b, Village& v, const SceneNode& place);
ReturnItemTrigger* BuildReturnVolume(SceneBuilder& b, Village& v, const SceneNode& place, Vec2 doorXZ);
// An item shop on such a place, wired to the shared shop interface.
SceneNode BuildShopPlace(SceneBuilder& b, Village& v, const ShopSpot& shop);

}  // namespace village
}  // namespace kh
