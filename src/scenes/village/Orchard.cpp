// The orchard north-west of the centre: apples lie in the grass under its trees, a fresh
// scattering at every start, for the player to pick up and eat or sell at the market.
#include <string>

#include "inventory/Item.h"
#include "needs/NeedItem.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "props/ObjectsGenerator.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarJobsData.h"
#include "scenes/village/ItemsData.h"
#include "scenes/village/ScatteredProps.h"
#include "scenes/village/VillageScene.h"
#include "scenes/village/VillagerKit.h"

namespace kh::village {
namespace {

// The catalogue's apple standing on its base, lying still until it is picked up.
Object* AppleTemplate(World& world) {
    if (Object* made = world.FindTemplate("Apple")) return made;
    Item* kind = CatalogueItem(world, kApple, "Orchard");
    if (!kind) return nullptr;
    const Object& source = kind->GetObject();
    const auto* box = source.GetComponent<BoxCollider>();
    const float half = box ? box->size.y / 2 : 0.06f;
    Object& apple = world.CreateTemplate("Apple");
    apple.AddComponent<Item>(*kind);
    if (const auto* need = source.GetComponent<NeedItem>()) apple.AddComponent<NeedItem>(*need);
    auto& collider = apple.AddComponent<BoxCollider>();
    if (box) collider.size = box->size;
    collider.center = {0, half, 0};
    apple.AddComponent<Rigidbody>().SetKinematic(true);
    if (const auto* look = source.GetComponent<MeshRenderer>()) {
        Object& model = world.CreateObject("Model", &apple);
        model.SetLocalPosition({0, half, 0});
        model.AddComponent<MeshRenderer>(*look);
    }
    return &apple;
}

}  // namespace

ObjectsGenerator& BuildScatterer(SceneBuilder& b, Village& v, const char* parentName, Object* templ,
                                 const Vec2* corners, size_t cornerCount, int min, int max) {
    // The copies alone under their parent, so that scripts can count them; the corners apart.
    SceneNode parent = b.Root(parentName).KeyName();
    SceneNode plot = b.Root(std::string(parentName) + "Plot");
    auto& scatter = plot.Add<ObjectsGenerator>();
    std::vector<Object*> markers;
    for (size_t i = 0; i < cornerCount; ++i) {
        SceneNode corner = plot.Child("Corner" + std::to_string(i + 1));
        corner.At({corners[i].x, GroundHeight(corners[i].x, corners[i].y), corners[i].y});
        markers.push_back(&corner.Obj());
    }
    b.Ref(scatter, "polygonVerticesTransforms", scatter.polygonVerticesTransforms, markers);
    b.Ref(scatter, "objectToSpawn", scatter.objectToSpawn, templ);
    b.Ref(scatter, "parentTransform", scatter.parentTransform, &parent.Obj());
    b.Ref(scatter, "terrain", scatter.terrain, v.terrain.Get());
    scatter.objectCountMin = min;
    scatter.objectCountMax = max;
    return scatter;
}

void BuildOrchard(SceneBuilder& b, Village& v) {
    BuildScatterer(b, v, "ScatteredApples", AppleTemplate(b.GetWorld()), kOrchardCorners.data(),
                   kOrchardCorners.size(), kApplesMin, kApplesMax);
}

}  // namespace kh::village
