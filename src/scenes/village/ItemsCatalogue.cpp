#include "scenes/village/ItemsCatalogue.h"

#include <string>
#include <vector>

#include "inventory/Item.h"
#include "needs/NeedItem.h"
#include "player/MyObjectTag.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Sprite.h"
#include "scenes/SceneArt.h"
#include "scenes/village/ItemsData.h"

namespace kh::village {
namespace {

std::shared_ptr<const Mesh> ShapeMesh(const ItemRecipe& recipe) {
    switch (recipe.shape) {
        case ItemShape::Cylinder:
            return Primitives::Cylinder(recipe.size.x / 2, recipe.size.y);
        case ItemShape::Sphere:
            return Primitives::Sphere(recipe.size.x / 2);
        case ItemShape::Box:
            break;
    }
    return Primitives::Box(recipe.size);
}

Item& MakeTemplate(World& world, int id, const ItemRecipe& recipe) {
    Object& object = world.CreateTemplate(recipe.templateName);
    object.AddComponent<MeshRenderer>(ShapeMesh(recipe), SceneArt::Paint(std::string(recipe.templateName), recipe.color));
    auto& collider = object.AddComponent<BoxCollider>();
    collider.size = recipe.size;
    auto& body = object.AddComponent<Rigidbody>();
    body.mass = 0.5f;
    auto& item = object.AddComponent<Item>();
    item.itemID = id;
    item.itemSprite = Sprite::FromMask(std::string(recipe.templateName) + "Icon", std::vector<std::string>(recipe.icon.begin(), recipe.icon.end()),
                                       recipe.iconInk, kIconPaper, kIconScale);
    item.maxStackSize = recipe.maxStackSize;
    item.cost = recipe.cost;
    item.itemType = recipe.type;
    item.itemName = recipe.name;
    item.itemDescription = recipe.description;
    item.positionItem = recipe.holdPosition;
    item.rotationItem = recipe.holdRotation;
    for (const TaggedItem& tagged : kTaggedItems)
        if (tagged.id == id) {
            object.SetTag(tagged.sceneTag);
            object.AddComponent<MyObjectTag>().objectTag = tagged.objectTag;
        }
    for (const ConsumableRecipe& consumable : kConsumables)
        if (consumable.id == id) {
            auto& need = object.AddComponent<NeedItem>();
            need.needType = consumable.need;
            need.quantityToAdd = consumable.amount;
        }
    // Copies made from the file or the held-item keys go straight into a slot or the
    // hand, so the template itself is kinematic and a trigger.
    item.MakeStored();
    return item;
}

}  // namespace

std::vector<Item*> BuildItemCatalogue(World& world) {
    std::vector<Item*> catalogue;
    catalogue.reserve(kItems.size());
    for (size_t id = 0; id < kItems.size(); ++id) {
        const ItemRecipe& recipe = kItems[id];
        Object* existing = world.FindTemplate(recipe.templateName);
        Item* item = existing ? existing->GetComponent<Item>() : nullptr;
        catalogue.push_back(item ? item : &MakeTemplate(world, int(id), recipe));
    }
    return catalogue;
}

Item& PlaceItem(World& world, const Item& kind, std::string name, Vec3 position, Object* parent) {
    Object& copy = world.Instantiate(kind.GetObject(), position, Quat::Identity(), parent);
    copy.SetName(std::move(name));
    Item& item = *copy.GetComponent<Item>();
    item.MakeLoose();
    return item;
}

}  // namespace kh::village
