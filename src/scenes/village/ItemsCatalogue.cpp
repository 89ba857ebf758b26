/*
 * Turns the recipe tables into item templates and puts copies of them in the world.
 * BuildItemCatalogue walks the recipes in id order and reuses a template the world already has
 * under that name, or lets MakeTemplate build one. Templates are left in the stored state, and
 * PlaceItem switches its copy to the loose one. Model and collider are worked out separately from
 * the same recipe, so they must agree on where the pivot lies.
 */
#include "scenes/village/ItemsCatalogue.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/Item.h"
#include "needs/NeedItem.h"
#include "player/MyObjectTag.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Sprite.h"
#include "player/GemeObjectType.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/village/ItemsData.h"

namespace kh::village {
namespace {

using M = ArtMaterials;

// What each item looks like: a few parts each, centred on the item's box like its collider,
// shaped so that a loaf reads as bread and a kit as a first-aid kit from a few metres.
KitModel ItemModel(int id, const ItemRecipe& recipe) {
    KitMesh k;
    // Numbers multiplied by s follow the recipe's size; bare numbers are metres and stay as they
    // are when an item is resized.
    const Vec3 s = recipe.size;
    const Color c = recipe.color;
    switch (id) {
        case kBread:
            k.Box(M::Paint(), {0, -s.y * 0.2f, 0}, {s.x, s.y * 0.6f, s.z}, c * 0.95f);
            // The position is the centre of the cylinder's base, so it starts at the left end and
            // the -90 turn about z lays it along x.
            k.Cylinder(M::Paint(), {-s.x / 2, -s.y * 0.05f, 0}, s.z / 2, s.x, 10, c, {0, 0, -90});
            for (int i = -1; i <= 1; ++i)  // the scores on the crust
                k.Box(M::Paint(), {float(i) * s.x * 0.28f, s.y * 0.42f, 0}, {0.02f, 0.012f, s.z * 0.75f}, {0.95f, 0.82f, 0.55f},
                      {0, 35, 0});
            break;
        case kWaterBottle:
            // Stacked by fractions of the height from the bottom: body 0 to 0.68, label 0.22 to
            // 0.46, shoulder 0.68 to 0.88, cap 0.86 to 1. The cap thus hides the cone's tip.
            k.Cylinder(M::Glass(), {0, -s.y / 2, 0}, s.x / 2, s.y * 0.68f, 12, {0.7f, 0.85f, 1});
            k.Cylinder(M::Paint(), {0, -s.y / 2 + s.y * 0.22f, 0}, s.x / 2 + 0.003f, s.y * 0.24f, 12, {0.2f, 0.5f, 0.85f});
            k.Cone(M::Glass(), {0, -s.y / 2 + s.y * 0.68f, 0}, s.x / 2, s.y * 0.2f, 12, {0.7f, 0.85f, 1});
            k.Cylinder(M::Paint(), {0, s.y / 2 - s.y * 0.14f, 0}, s.x * 0.22f, s.y * 0.14f, 8, {0.1f, 0.3f, 0.75f});
            break;
        case kApple:
            k.Sphere(M::Paint(), {0, 0, 0}, {s.x / 2, s.y * 0.45f, s.z / 2}, 12, c);
            k.Box(M::Paint(), {0, s.y * 0.5f, 0}, {0.008f, 0.03f, 0.008f}, {0.35f, 0.25f, 0.15f});
            k.Sphere(M::Paint(), {0.015f, s.y * 0.5f, 0}, {0.02f, 0.004f, 0.01f}, 6, {0.3f, 0.6f, 0.2f});
            break;
        case kFirstAidKit:
            k.Box(M::Paint(), {0, 0, 0}, s, c);
            for (float z : {-1.0f, 1.0f}) {  // a red cross on both faces
                // Centred on the face, the 6 mm bar stands 3 mm out of it, so the two surfaces
                // don't coincide.
                k.Box(M::Paint(), {0, 0, z * s.z / 2}, {s.x * 0.45f, s.y * 0.14f, 0.006f}, {0.85f, 0.12f, 0.12f});
                k.Box(M::Paint(), {0, 0, z * s.z / 2}, {s.x * 0.14f, s.y * 0.6f, 0.006f}, {0.85f, 0.12f, 0.12f});
            }
            k.Box(M::Paint(), {0, s.y / 2 + 0.015f, 0}, {s.x * 0.4f, 0.03f, 0.02f}, {0.3f, 0.3f, 0.32f});
            break;
        case kPlanks:
            // Centres lie at one, three and five sixths of the height: at 0.08 m the boards are
            // about 22.7 mm thick with 4 mm gaps.
            for (int i = 0; i < 3; ++i)  // three boards, the top one a little askew
                k.Box(M::Wood(), {0.01f * float(i), -s.y / 2 + s.y / 6 * float(2 * i + 1), 0}, {s.x, s.y / 3 - 0.004f, s.z},
                      c * (0.92f + 0.05f * float(i)), {0, float(i == 2 ? 4 : 0), 0});
            break;
        case kWheel: {
            // A tyre round a pale steel rim with its hub and nuts, axle along y: the tread's
            // lighter shoulders and the rim's face catch the light, so it reads as a wheel
            // and not as a dark block.
            const float r = s.x / 2, w = s.y;
            const Color steel{0.72f, 0.74f, 0.76f};
            k.Cylinder(M::Paint(), {0, -w / 2, 0}, r, w, 20, c);
            // Each narrower disc must stick out further than the wider one or it vanishes inside:
            // these reach 2 mm past the tread on either side, the rim 6 mm and the hub 20 mm.
            for (float y : {-w / 2, w / 2 - 0.02f})  // the tyre's sidewalls, a shade lighter
                k.Cylinder(M::Paint(), {0, y - 0.002f, 0}, r * 0.9f, 0.024f, 20, c * 1.6f);
            k.Cylinder(M::Paint(), {0, -w / 2 - 0.006f, 0}, r * 0.62f, w + 0.012f, 16, steel);
            k.Cylinder(M::Paint(), {0, -w / 2 - 0.02f, 0}, r * 0.22f, w + 0.04f, 10, steel * 0.8f);
            for (int i = 0; i < 5; ++i) {
                const float a = float(i) * 72 * kDeg2Rad;
                for (float y : {-w / 2 - 0.03f, w / 2 + 0.01f})
                    k.Box(M::Paint(), {std::cos(a) * r * 0.35f, y + 0.01f, std::sin(a) * r * 0.35f},
                          {0.03f, 0.02f, 0.03f}, {0.3f, 0.3f, 0.32f});
            }
            break;
        }
        case kCarKeys:
            k.Cylinder(M::Paint(), {0, -s.y / 2, -s.z * 0.3f}, s.x * 0.4f, s.y, 10, c);
            k.Box(M::Paint(), {0, 0, s.z * 0.15f}, {s.x * 0.25f, s.y, s.z * 0.6f}, c * 1.1f);
            k.Box(M::Paint(), {0, 0, -s.z * 0.42f}, {s.x * 0.6f, s.y * 1.3f, s.z * 0.25f}, {0.1f, 0.1f, 0.12f});
            break;
        // Furniture stands on its pivot at the bottom of its box, so a placed piece meets the
        // floor; one plain surface each, which the placing tints and the lamp's glow take over.
        case kBed: {
            // The heights are fixed: legs to 0.16, frame to 0.28, mattress to 0.42. s.y isn't read
            // here, so a new height in the recipe changes the collider but not this model.
            const Color wood{0.5f, 0.34f, 0.22f}, sheet{0.93f, 0.92f, 0.88f};
            for (float x : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f})
                    k.Box(M::Paint(), {x * (s.x / 2 - 0.05f), 0.08f, z * (s.z / 2 - 0.05f)},
                          {0.08f, 0.16f, 0.08f}, wood);
            k.Box(M::Paint(), {0, 0.22f, 0}, {s.x, 0.12f, s.z}, wood);
            k.Box(M::Paint(), {0, 0.35f, 0.02f}, {s.x - 0.06f, 0.14f, s.z - 0.1f}, sheet);
            k.Box(M::Paint(), {0, 0.44f, 0.3f}, {s.x - 0.02f, 0.05f, s.z * 0.62f}, c);
            k.Box(M::Paint(), {0, 0.46f, -s.z / 2 + 0.28f}, {s.x * 0.6f, 0.08f, 0.32f},
                  {0.98f, 0.98f, 0.96f});
            k.Box(M::Paint(), {0, 0.42f, -s.z / 2 + 0.03f}, {s.x, 0.84f, 0.06f}, wood * 0.9f);
            k.Box(M::Paint(), {0, 0.32f, s.z / 2 - 0.03f}, {s.x, 0.3f, 0.06f}, wood * 0.9f);
            break;
        }
        case kLamp:
            k.Cylinder(M::Paint(), {0, 0, 0}, s.x * 0.4f, 0.04f, 16, {0.25f, 0.22f, 0.2f});
            k.Cylinder(M::Paint(), {0, 0.04f, 0}, 0.015f, s.y * 0.6f, 8, {0.3f, 0.27f, 0.24f});
            k.Cone(M::Paint(), {0, s.y * 0.6f, 0}, s.x / 2, s.y * 0.4f, 16, c);
            break;
        case kTable: {
            const float top = 0.05f;
            k.Box(M::Paint(), {0, s.y - top / 2, 0}, {s.x, top, s.z}, c);
            k.Box(M::Paint(), {0, s.y - top - 0.05f, 0}, {s.x - 0.12f, 0.1f, s.z - 0.12f}, c * 0.85f);
            for (float x : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f})
                    k.Box(M::Paint(), {x * (s.x / 2 - 0.07f), (s.y - top) / 2, z * (s.z / 2 - 0.07f)},
                          {0.06f, s.y - top, 0.06f}, c * 0.8f);
            break;
        }
        case kChair: {
            const float seat = s.y * 0.5f;
            // The legs at negative z run the full height and become the posts of the back, which
            // the two slats below join; the front legs stop at the seat.
            for (float x : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f})
                    k.Box(M::Paint(),
                          {x * (s.x / 2 - 0.03f), (z < 0 ? s.y : seat) / 2, z * (s.z / 2 - 0.03f)},
                          {0.04f, z < 0 ? s.y : seat, 0.04f}, c * 0.8f);
            k.Box(M::Paint(), {0, seat + 0.02f, 0}, {s.x, 0.04f, s.z}, c);
            for (float y : {seat + 0.2f, s.y - 0.08f})
                k.Box(M::Paint(), {0, y, -s.z / 2 + 0.03f}, {s.x - 0.06f, 0.1f, 0.03f}, c * 0.9f);
            break;
        }
        case kRug:
            k.Box(M::Paint(), {0, s.y / 2, 0}, s, c);
            // Each layer has the same thickness but sits 2 mm higher, so the tops lie at 20, 22
            // and 24 mm and don't coincide.
            k.Box(M::Paint(), {0, s.y / 2 + 0.002f, 0}, {s.x * 0.8f, s.y, s.z * 0.7f}, {0.92f, 0.8f, 0.55f});
            k.Box(M::Paint(), {0, s.y / 2 + 0.004f, 0}, {s.x * 0.6f, s.y, s.z * 0.45f}, c * 0.85f);
            break;
        // Items without a case of their own, such as the sausage or the sofa, are one plain box.
        // Furniture is raised by half its height to stand on the pivot.
        default:
            k.Box(M::Paint(), {0, recipe.type == std::string_view("Furniture") ? s.y / 2 : 0, 0}, s, c);
            break;
    }
    return k.Build(recipe.templateName);
}

// Small things get a wider box than they look, so that a look ray finds them easily.
constexpr float kMinAimWidth = 0.22f;

// The optional components come from scanning the small tables for the id; an item with no row
// there goes without. MakeStored runs last, once the collider and the body are in place.
Item& MakeTemplate(World& world, int id, const ItemRecipe& recipe) {
    Object& object = world.CreateTemplate(recipe.templateName);
    ArtKit::Draw(object, ItemModel(id, recipe));
    auto& collider = object.AddComponent<BoxCollider>();
    // The keys, 0.05 by 0.11 m, get a box of 0.22 by 0.22. The height stays true, so a flat thing
    // doesn't hover over the ground.
    collider.size = {std::max(recipe.size.x, kMinAimWidth), recipe.size.y, std::max(recipe.size.z, kMinAimWidth)};
    // Matches the furniture models, which rise from the pivot: a bed 0.5 m high gets its centre at
    // 0.25 and spans 0 to 0.5.
    if (recipe.type == std::string_view("Furniture")) collider.center = {0, recipe.size.y / 2, 0};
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
    // The loop goes on after a match, so a second row with the same id would add the component
    // again; keep one row per item.
    for (const TaggedItem& tagged : kTaggedItems)
        if (tagged.id == id) {
            object.SetTag(tagged.sceneTag);
            object.AddComponent<MyObjectTag>().objectTag = tagged.objectTag;
        }
    for (const TypedItem& typed : kTypedItems)
        if (typed.id == id) object.AddComponent<GemeObjectType>().type = typed.type;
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

// Pushing one entry per recipe, in order, is what makes the index equal the itemID. A template
// that is found is returned as it stands, without applying the recipe again.
std::vector<Item*> BuildItemCatalogue(World& world) {
    std::vector<Item*> catalogue;
    catalogue.reserve(kItems.size());
    for (size_t id = 0; id < kItems.size(); ++id) {
        const ItemRecipe& recipe = kItems[id];
        // The name is the only key here, so two recipes sharing one would end up with the same
        // template.
        Object* existing = world.FindTemplate(recipe.templateName);
        Item* item = existing ? existing->GetComponent<Item>() : nullptr;
        catalogue.push_back(item ? item : &MakeTemplate(world, int(id), recipe));
    }
    return catalogue;
}

Item& PlaceItem(World& world, const Item& kind, std::string name, Vec3 position, Object* parent) {
    // The copy starts out with the template's components, hence the unchecked Item below, and with
    // its stored state. Without MakeLoose it would stay kinematic and a trigger, and so would not
    // fall.
    Object& copy = world.Instantiate(kind.GetObject(), position, Quat::Identity(), parent);
    copy.SetName(std::move(name));
    Item& item = *copy.GetComponent<Item>();
    item.MakeLoose();
    return item;
}

}  // namespace kh::village
