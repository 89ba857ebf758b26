// The main street, the cross street and the ring road: flat strips laid on the ground.
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildRoads(SceneBuilder& b, Village&) {
    SceneNode roads = b.Root("Roads");
    auto surface = SceneArt::Paint("Road", kRoadColor);
    for (const RoadStrip& r : kRoads) {
        SceneNode strip = roads.Child(r.name);
        strip.At({r.centre.x, kRoadLift, r.centre.z});
        auto& renderer = strip.Add<MeshRenderer>(Primitives::Plane({r.lengthX, r.lengthZ}, 1), surface);
        renderer.castShadows = false;
    }
}

}  // namespace kh::village
