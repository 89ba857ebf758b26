#include "scenes/village/ItemsCatalogue.h"

#include <string>
#include <vector>

#include "inventory/Item.h"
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

std::shared_ptr<const Mesh> ShapeMesh(const ItemSpec& spec) {
    switch (spec.shape) {
        case ItemShape::Cylinder:
            return Primitives::Cylinder(spec.size.x / 2, spec.size.y);
        case ItemShape::Sphere:
            return Primitives::Sphere(spec.size.x / 2);
        case ItemShape::Box:
            break;
    }
    return Primitives::Box(spec.size);
}

Item& MakeTemplate(World& world, int id, const ItemSpec& spec) {
    Object& object = world.CreateTemplate(spec.templateName);
    object.AddComponent<MeshRenderer>(ShapeMesh(spec), SceneArt::Paint(std::string(spec.templateName), spec.color));
    auto& collider = object.AddComponent<BoxCollider>();
    collider.size = spec.size;
    auto& body = object.AddComponent<Rigidbody>();
    body.mass = 0.5f;
    auto& item = object.AddComponent<Item>();
    item.itemID = id;
    item.itemSprite = Sprite::FromMask(std::string(spec.templateName) + "Icon", std::vector<std::string>(spec.icon.begin(), spec.icon.end()),
                                       spec.iconInk, kIconPaper, kIconScale);
    item.maxStackSize = spec.maxStackSize;
    item.cost = spec.cost;
    item.itemType = spec.type;
    item.itemName = spec.name;
    item.itemDescription = spec.description;
    item.positionItem = spec.holdPosition;
    item.rotationItem = spec.holdRotation;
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
        const ItemSpec& spec = kItems[id];
        Object* existing = world.FindTemplate(spec.templateName);
        Item* item = existing ? existing->GetComponent<Item>() : nullptr;
        catalogue.push_back(item ? item : &MakeTemplate(world, int(id), spec));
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
