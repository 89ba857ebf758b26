// Trees on the terrain (drawn by it, with a solid trunk each): the village's own, the
// orchard, and the forest belt on the hills that closes the world in; the pond's water
// with bushes round it.
#include <cmath>
#include <cstdio>

#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Terrain.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/NatureKit.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Plants trees in two passes through one Planting, which adds a terrain tree and a matching trunk
// collider each time. Hand-placed spots come first, then a jittered grid cut down to a square
// band. All variation comes from Jitter, a fixed hash, so the village looks the same on every run.
// Pond water and bushes are separate objects.
constexpr float kForestSpacing = 8.5f;         // metres between forest trees, before jitter
constexpr float kForestFrom = 216, kForestTo = 246;  // distance band from the centre (in x or z)
constexpr int kPineShare = 7;                // of every ten forest trees

// Mixes the index and the salt into a repeatable value from 0 to 1, both ends included. Another
// salt gives an unrelated value for the same tree.
float Jitter(int i, int salt) {
    uint32_t h = uint32_t(i) * 2654435761u + uint32_t(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xFFFF) / 65535.0f;
}

struct Planting {
    TerrainData& data;
    SceneNode trunks;
    int count = 0;

    // The collider takes the same scales as the drawn tree, so the two must change together.
    void Plant(float x, float z, TreeKind kind, float variety) {
        TreeInstance tree;
        tree.position = {x / kWorldSize, 0, z / kWorldSize};
        tree.prototypeIndex = int(kind);
        tree.heightScale = 0.8f + 0.45f * variety;
        tree.widthScale = 0.85f + 0.3f * variety;
        tree.rotation = float(count * 47 % 360);
        tree.color = Color::Lerp({0.88f, 0.92f, 0.88f}, {1.08f, 1.05f, 0.95f}, Jitter(count, 9));
        data.AddTreeInstance(tree);

        char name[24];
        // The count goes up only here, after the turn and the tint have used the old value. It
        // runs on from the village trees into the forest.
        std::snprintf(name, sizeof name, "Trunk%03d", ++count);
        SceneNode trunk = trunks.Child(name);
        trunk.At({x, GroundHeight(x, z), z});
        auto& solid = trunk.Add<CapsuleCollider>();
        solid.radius = NatureKit::TrunkRadius(kind) * tree.widthScale + 0.05f;
        solid.height = NatureKit::TrunkHeight(kind) * tree.heightScale;
        solid.center = {0, solid.height / 2, 0};
    }
};

void PlantForest(Planting& p) {
    int i = 0;
    for (float z = 4; z < kWorldSize - 4; z += kForestSpacing)
        for (float x = 4; x < kWorldSize - 4; x += kForestSpacing, ++i) {
            float jx = x + (Jitter(i, 1) - 0.5f) * kForestSpacing * 0.8f;
            float jz = z + (Jitter(i, 2) - 0.5f) * kForestSpacing * 0.8f;
            // Taking the larger of the two distances makes the belt square, like the world, and
            // not round.
            float d = std::max(std::fabs(jx - kCentre.x), std::fabs(jz - kCentre.z));
            if (d < kForestFrom || d > kForestTo) continue;
            // Tenths 0 to 6 give pine, so 7 in ten.
            TreeKind kind = int(Jitter(i, 3) * 10) < kPineShare ? TreeKind::Pine : TreeKind::Birch;
            p.Plant(jx, jz, kind, Jitter(i, 4));
        }
}

void FillPond(SceneBuilder& b) {
    SceneNode pond = b.Root("Pond");
    SceneNode water = pond.Child("Water");
    water.At({kPondCentre.x, kWaterLevel, kPondCentre.z});
    auto& surface = water.Add<MeshRenderer>(Primitives::Cylinder(kPondRadius * 0.93f, 0.02f, 40), ArtMaterials::Water());
    surface.castShadows = false;
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 0.9 radians go just round the pond, 1.5 to 3 metres outside its edge.
        float a = float(i) * 0.9f + 0.4f, r = kPondRadius + 1.5f + 1.5f * Jitter(i, 5);
        float x = kPondCentre.x + std::cos(a) * r, z = kPondCentre.z + std::sin(a) * r;
        ArtKit::Place(pond, "Bush", NatureKit::Bush(), {x, GroundHeight(x, z), z}, float(i * 40), false);
    }
}

}  // namespace

void BuildNature(SceneBuilder& b, Village& v) {
    TerrainData& data = *v.terrain->terrainData;
    data.treePrototypes = NatureKit::TreePrototypes();
    Planting planting{data, b.Root("TreeTrunks")};
    int n = 0;
    // Variety cycles through 0, 0.2, 0.4, 0.6 and 0.8.
    for (const TreeSpot& t : kTrees) planting.Plant(t.xz.x, t.xz.y, TreeKind(t.kind), float(n++ % 5) / 5);
    PlantForest(planting);
    data.MarkChanged();
    FillPond(b);
}

}  // namespace kh::village
