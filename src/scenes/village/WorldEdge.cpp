// The world's edge: beyond the forest on the hills four tall invisible walls, so that no
// one walks off the map into the fog (the fall recovery is for falls inside the world).
#include "platform/physics/BoxCollider.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildWorldEdge(SceneBuilder& b, Village&) {
    SceneNode edge = b.Root("WorldEdge");
    constexpr float kThickness = 4, kSpan = kWorldSize + 20, kMid = kWorldSize / 2;
    struct Wall {
        const char* name;
        Vec3 centre, size;
    };
    const Wall walls[] = {
        {"EdgeEast", {kEdgeWall + kThickness / 2, 0, kMid}, {kThickness, kEdgeWallHeight, kSpan}},
        {"EdgeWest", {kEdgeWallNear - kThickness / 2, 0, kMid}, {kThickness, kEdgeWallHeight, kSpan}},
        {"EdgeNorth", {kMid, 0, kEdgeWall + kThickness / 2}, {kSpan, kEdgeWallHeight, kThickness}},
        {"EdgeSouth", {kMid, 0, kEdgeWallNear - kThickness / 2}, {kSpan, kEdgeWallHeight, kThickness}},
    };
    for (const Wall& w : walls) {
        SceneNode wall = edge.Child(w.name);
        wall.At(w.centre);
        wall.Add<BoxCollider>().size = w.size;
    }
}

}  // namespace kh::village
