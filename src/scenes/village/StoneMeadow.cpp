// The stony meadow west of the barn: field stones lie about it, scattered afresh at every
// start, never inside a fence or a wall.
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "props/ObjectsGenerator.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/CarJobsData.h"
#include "scenes/village/ScatteredProps.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

namespace {

// A field stone and a smaller one leaning on it, half sunk into the grass.
KitModel StoneModel() {
    KitMesh k;
    const Color grey{0.55f, 0.54f, 0.5f};
    k.Sphere(ArtMaterials::Paint(), {0, 0.12f, 0}, {0.3f, 0.2f, 0.24f}, 9, grey);
    k.Sphere(ArtMaterials::Paint(), {0.2f, 0.07f, 0.12f}, {0.14f, 0.1f, 0.12f}, 7, grey * 0.85f);
    k.Sphere(ArtMaterials::Paint(), {-0.05f, 0.26f, -0.04f}, {0.16f, 0.06f, 0.13f}, 7, grey * 1.1f);
    return k.Build("FieldStone");
}

Object* StoneTemplate(World& world) {
    if (Object* made = world.FindTemplate("Stone")) return made;
    Object& stone = world.CreateTemplate("Stone");
    const KitModel model = StoneModel();
    ArtKit::Draw(stone, model);
    const Bounds& bounds = model.mesh->LocalBounds();
    auto& box = stone.AddComponent<BoxCollider>();
    box.center = bounds.Center();
    box.size = bounds.Size();
    stone.SetLocalScale({kStoneScale, kStoneScale, kStoneScale});
    return &stone;
}

}  // namespace

void BuildStoneMeadow(SceneBuilder& b, Village& v) {
    BuildScatterer(b, v, "ScatteredStones", StoneTemplate(b.GetWorld()), kStoneMeadowCorners.data(),
                   kStoneMeadowCorners.size(), kStonesMin, kStonesMax);
}

}  // namespace kh::village
