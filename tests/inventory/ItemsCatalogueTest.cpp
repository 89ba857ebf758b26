// The village's item catalogue.
#include <gtest/gtest.h>

#include "inventory/Item.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Sprite.h"
#include "scenes/village/ItemsCatalogue.h"
#include "scenes/village/ItemsData.h"

namespace kh {
namespace {

// The catalogue is indexed by item id, so each template's place in the vector must equal its
// itemID; a gap or swap would make lookups such as catalogue[kBread] return another item. The
// trace carries the object's name, so a failure says which template broke.
TEST(ItemsCatalogue, EveryTemplateStandsAtItsIdAndCanBeCarried) {
    World world;
    std::vector<Item*> catalogue = village::BuildItemCatalogue(world);
    // Fatal on a mismatch, because the later lookup by kCarKeys needs a full catalogue.
    ASSERT_EQ(catalogue.size(), village::kItems.size());
    for (size_t id = 0; id < catalogue.size(); ++id) {
        const Item& item = *catalogue[id];
        const Object& object = item.GetObject();
        SCOPED_TRACE(object.Name());
        EXPECT_EQ(item.itemID, int(id));
        EXPECT_TRUE(object.IsTemplate());
        EXPECT_GE(item.maxStackSize, 1);
        EXPECT_FALSE(item.itemName.empty());
        // Fatal, since the next line reads the width through this pointer.
        ASSERT_NE(item.itemSprite, nullptr);
        EXPECT_GT(item.itemSprite->Width(), 0);
        // Body and collider are fatal checks because both are dereferenced below; the renderer is
        // only looked for.
        ASSERT_NE(object.GetComponent<Rigidbody>(), nullptr);
        ASSERT_NE(object.GetComponent<Collider>(), nullptr);
        EXPECT_NE(object.GetComponent<MeshRenderer>(), nullptr);
        // Copies from the file and the held-item keys go straight into a slot or the hand.
        EXPECT_TRUE(object.GetComponent<Rigidbody>()->IsKinematic());
        EXPECT_TRUE(object.GetComponent<Collider>()->IsTrigger());
    }
    EXPECT_EQ(catalogue[village::kCarKeys]->itemType, Item::kNonRemovable);
    // A reload finds the templates instead of making a second set.
    EXPECT_EQ(village::BuildItemCatalogue(world), catalogue);
}

// Placing reverses what the templates keep: the copy is no template, its body is dynamic and its
// collider solid, so it can lie in the world and not just in a slot. Name and position come from
// the arguments, and the position must match exactly.
TEST(ItemsCatalogue, APlacedCopyIsLooseAndNamed) {
    World world;
    std::vector<Item*> catalogue = village::BuildItemCatalogue(world);
    Item& bread = village::PlaceItem(world, *catalogue[village::kBread], "StarterBread", {1, 2, 3});
    EXPECT_EQ(bread.GetObject().Name(), "StarterBread");
    EXPECT_FALSE(bread.GetObject().IsTemplate());
    EXPECT_FALSE(bread.GetObject().GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(bread.GetObject().GetComponent<Collider>()->IsTrigger());
    EXPECT_EQ(bread.GetObject().Position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace kh
