#pragma once
// The village's item templates (itemID N at index N) and copies of them in the world.
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace kh {

class Item;
class Object;
class World;

namespace village {

// Makes the templates, or finds them after a scene reload (templates outlive a scene).
std::vector<Item*> BuildItemCatalogue(World& world);
// A copy of `kind` lying loose in the world: it falls, it can be pushed and picked up.
Item& PlaceItem(World& world, const Item& kind, std::string name, Vec3 position, Object* parent = nullptr);

}  // namespace village
}  // namespace kh
