// Trees on the terrain (drawn by it, with a solid trunk each) and the pond's water.
#include <cstdio>

#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Terrain.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// A trunk under a cone of leaves, standing on its origin; `segments` sets the detail.
std::shared_ptr<const Mesh> TreeMesh(int segments) {
    MeshBuilder m;
    m.Add(*Primitives::Cylinder(kTrunkRadius, kTrunkHeight, segments), Mat4::TRS({0, kTrunkHeight / 2, 0}, {}, {1, 1, 1}),
          kTrunkColor);
    m.Add(*Primitives::Cone(kCrownRadius, kCrownHeight, segments + 2),
          Mat4::TRS({0, kTrunkHeight * 0.6f + kCrownHeight / 2, 0}, {}, {1, 1, 1}), kCrownColor);
    return m.Build("Tree");
}

void PlantTrees(SceneBuilder& b, Village& v) {
    TerrainData& data = *v.terrain->terrainData;
    TreePrototype prototype;
    prototype.mesh = TreeMesh(8);
    prototype.farMesh = TreeMesh(4);
    prototype.material = SceneArt::Paint("Tree", Color::White());
    data.treePrototypes.push_back(prototype);
    SceneNode trunks = b.Root("TreeTrunks");
    int n = 0;
    for (Vec2 t : kTrees) {
        TreeInstance tree;
        tree.position = {t.x / kWorldSize, 0, t.y / kWorldSize};
        float variety = float(n % 5) / 5;  // not all trees of one size and turn
        tree.heightScale = 0.85f + 0.35f * variety;
        tree.widthScale = 0.9f + 0.2f * variety;
        tree.rotation = float(n * 47 % 360);
        data.AddTreeInstance(tree);

        char name[16];
        std::snprintf(name, sizeof name, "Trunk%02d", ++n);
        SceneNode trunk = trunks.Child(name);
        trunk.At({t.x, GroundHeight(t.x, t.y), t.y});
        auto& solid = trunk.Add<CapsuleCollider>();
        solid.radius = kTrunkRadius * tree.widthScale;
        solid.height = kTrunkHeight * tree.heightScale;
        solid.center = {0, solid.height / 2, 0};
    }
    data.MarkChanged();
}

void FillPond(SceneBuilder& b) {
    SceneNode water = b.Root("Pond");
    water.At({kPondCentre.x, kWaterLevel, kPondCentre.z});
    auto& surface =
        water.Add<MeshRenderer>(Primitives::Cylinder(kPondRadius * 0.93f, 0.02f, 40), SceneArt::Glaze("Water", kWaterColor));
    surface.castShadows = false;
}

}  // namespace

void BuildNature(SceneBuilder& b, Village& v) {
    PlantTrees(b, v);
    FillPond(b);
}

}  // namespace kh::village
