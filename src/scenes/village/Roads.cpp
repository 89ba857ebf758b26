// The streets, the ring road and the lanes: packed-earth strips on a wider, darker verge
// of worn ground, with flowers along the road edges near the centre.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/NatureKit.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr float kFlowerStep = 9;         // metres between clumps along a verge
constexpr float kFlowersFromCentre = 110;  // only this far along the streets from the crossing

// A rectangle on the ground: centre and size along x and z.
struct Patch {
    float x, z, sizeX, sizeZ;
};

Patch RoadPatch(const RoadStrip& r) {
    return {r.centre.x, r.centre.z, r.lengthX, r.lengthZ};
}

// Tiles short enough that a street lamp's light reaches only the few under it, so a tile
// pays in its pixels for those lamps alone; the same tile mesh everywhere, stretched by
// the object's scale, so all of a surface draws as one instanced batch by day.
constexpr float kTileLength = 16;

// Lays `p` as tiles along its long side, leaving out the stretches that any of `covers`
// lies over across its whole width: nobody sees a surface drawn under another.
void LayPatch(SceneNode& parent, const std::string& name, const Patch& p, float lift,
              const std::shared_ptr<Material>& material, const std::vector<Patch>& covers) {
    const bool alongX = p.sizeX >= p.sizeZ;
    const float centre = alongX ? p.x : p.z, across = alongX ? p.z : p.x;
    const float length = alongX ? p.sizeX : p.sizeZ, width = alongX ? p.sizeZ : p.sizeX;
    // The stretches along the patch that stay in view, cut where a cover crosses it.
    std::vector<std::pair<float, float>> open{{centre - length / 2, centre + length / 2}};
    for (const Patch& c : covers) {
        const float cFrom = (alongX ? c.x - c.sizeX / 2 : c.z - c.sizeZ / 2),
                    cTo = cFrom + (alongX ? c.sizeX : c.sizeZ);
        const float cAcross = alongX ? c.z : c.x, cWidth = alongX ? c.sizeZ : c.sizeX;
        if (cAcross - cWidth / 2 > across - width / 2 || cAcross + cWidth / 2 < across + width / 2) continue;
        std::vector<std::pair<float, float>> left;
        for (auto [from, to] : open) {
            if (cFrom > from) left.push_back({from, std::min(to, cFrom)});
            if (cTo < to) left.push_back({std::max(from, cTo), to});
        }
        open.swap(left);
    }
    int n = 0;
    for (auto [from, to] : open) {
        if (to - from < 0.01f) continue;
        const int tiles = int(std::ceil((to - from) / kTileLength));
        const float step = (to - from) / float(tiles);
        for (int t = 0; t < tiles; ++t) {
            const float mid = from + step * (float(t) + 0.5f);
            SceneNode tile = parent.Child(name + std::to_string(++n));
            tile.At(alongX ? Vec3{mid, lift, across} : Vec3{across, lift, mid});
            tile.Scaled(alongX ? Vec3{step, 1, width} : Vec3{width, 1, step});
            auto& surface = tile.Add<MeshRenderer>(Primitives::Plane({1, 1}, 1), material);
            surface.castShadows = false;
        }
    }
}

// A strip of road on its verge of worn earth: the road where no earlier road already
// lies, the verge round it where no road lies at all.
void LayStrip(SceneNode& roads, const RoadStrip& r, size_t index, const std::shared_ptr<Material>& road,
              const std::shared_ptr<Material>& earth) {
    std::vector<Patch> allRoads, earlierRoads;
    for (size_t i = 0; i < kRoads.size(); ++i) {
        allRoads.push_back(RoadPatch(kRoads[i]));
        if (i < index) earlierRoads.push_back(RoadPatch(kRoads[i]));
    }
    SceneNode verge = roads.Child(std::string(r.name) + "Verge");
    const Patch p = RoadPatch(r);
    const float w = kVergeWidth;
    const Patch sides[] = {
        {p.x - (p.sizeX + w) / 2, p.z, w, p.sizeZ + 2 * w},  // west
        {p.x + (p.sizeX + w) / 2, p.z, w, p.sizeZ + 2 * w},  // east
        {p.x, p.z - (p.sizeZ + w) / 2, p.sizeX, w},          // south
        {p.x, p.z + (p.sizeZ + w) / 2, p.sizeX, w},          // north
    };
    int n = 0;
    for (const Patch& side : sides)
        LayPatch(verge, "Verge" + std::to_string(++n) + "_", side, kRoadLift * 0.5f, earth, allRoads);
    SceneNode strip = roads.Child(r.name);
    LayPatch(strip, "Tile", p, kRoadLift, road, earlierRoads);
}

// Clumps of flowers on both verges of a street through the centre.
void PlantVerges(SceneNode& roads, const RoadStrip& r) {
    const bool alongX = r.lengthX > r.lengthZ;
    const float side = (alongX ? r.lengthZ : r.lengthX) / 2 + kVergeWidth + 0.6f;
    int n = 0;
    for (float t = -kFlowersFromCentre; t <= kFlowersFromCentre; t += kFlowerStep)
        for (float s : {-side, side}) {
            float x = alongX ? r.centre.x + t : r.centre.x + s, z = alongX ? r.centre.z + s : r.centre.z + t;
            if (std::fabs(t) < 8) continue;  // the crossing itself
            ++n;
            Object& clump = ArtKit::Place(roads, "Flowers" + std::to_string(n), NatureKit::Flowers(),
                                          {x, GroundHeight(x, z), z}, float(n * 53 % 360), false);
            clump.GetComponent<MeshRenderer>()->castShadows = false;  // too small to show one
        }
}

}  // namespace

void BuildRoads(SceneBuilder& b, Village&) {
    SceneNode roads = b.Root("Roads");
    // One road and one verge surface for every strip, so that their tiles batch.
    auto road = std::make_shared<Material>(*ArtMaterials::Road());
    road->SetColor("_Color", kRoadColor);
    auto earth = std::make_shared<Material>(*ArtMaterials::Earth());
    earth->SetColor("_Color", kVergeColor);
    for (size_t i = 0; i < kRoads.size(); ++i) LayStrip(roads, kRoads[i], i, road, earth);
    PlantVerges(roads, kRoads[0]);
    PlantVerges(roads, kRoads[1]);
}

}  // namespace kh::village
