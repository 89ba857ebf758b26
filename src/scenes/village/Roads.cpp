// The streets, the ring road and the lanes: packed-earth strips on a wider, darker verge
// of worn ground, with flowers along the road edges near the centre.
#include <cmath>
#include <string>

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

void LayStrip(SceneNode& roads, const RoadStrip& r) {
    SceneNode verge = roads.Child(std::string(r.name) + "Verge");
    verge.At({r.centre.x, kRoadLift * 0.5f, r.centre.z});
    auto& edge = verge.Add<MeshRenderer>(
        Primitives::Plane({r.lengthX + 2 * kVergeWidth, r.lengthZ + 2 * kVergeWidth}, 1), ArtMaterials::Earth());
    edge.GetMaterial()->SetColor("_Color", kVergeColor);
    edge.castShadows = false;
    SceneNode strip = roads.Child(r.name);
    strip.At({r.centre.x, kRoadLift, r.centre.z});
    auto& surface = strip.Add<MeshRenderer>(Primitives::Plane({r.lengthX, r.lengthZ}, 1), ArtMaterials::Road());
    surface.GetMaterial()->SetColor("_Color", kRoadColor);
    surface.castShadows = false;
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
    for (const RoadStrip& r : kRoads) LayStrip(roads, r);
    PlantVerges(roads, kRoads[0]);
    PlantVerges(roads, kRoads[1]);
}

}  // namespace kh::village
