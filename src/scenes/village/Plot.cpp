// The player's plot: bare earth inside a picket fence with a gate in the north side,
// where the house will be built.
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Ends of one straight stretch in plan view: the y of each Vec2 is the world's z.
struct FenceRun {
    const char* name;
    Vec2 from, to;
};

}  // namespace

// Ground and fence are both derived from the same kPlot bounds, so resizing the plot moves them
// together.
void BuildPlot(SceneBuilder& b, Village&) {
    SceneNode plot = b.Root("Plot");
    const float cx = (kPlotMinX + kPlotMaxX) / 2, cz = (kPlotMinZ + kPlotMaxZ) / 2;
    SceneNode ground = plot.Child("PlotGround");
    // Raised 2 cm above the fence's base level of y 0, so the earth does not share a plane with
    // anything lying at that height.
    ground.At({cx, 0.02f, cz});
    auto& earth = ground.Add<MeshRenderer>(Primitives::Plane({kPlotMaxX - kPlotMinX, kPlotMaxZ - kPlotMinZ}, 1),
                                           ArtMaterials::Earth());
    earth.GetMaterial()->SetColor("_Color", kPlotColor);
    earth.castShadows = false;

    // The north side is two runs, ending at kGateMinX and resuming at kGateMaxX; the space between
    // them is the gate opening. Neighbouring runs share their corner coordinates, which closes the
    // other sides.
    const FenceRun runs[] = {
        {"FenceSouth", {kPlotMinX, kPlotMinZ}, {kPlotMaxX, kPlotMinZ}},
        {"FenceWest", {kPlotMinX, kPlotMinZ}, {kPlotMinX, kPlotMaxZ}},
        {"FenceEast", {kPlotMaxX, kPlotMinZ}, {kPlotMaxX, kPlotMaxZ}},
        {"FenceNorthWest", {kPlotMinX, kPlotMaxZ}, {kGateMinX, kPlotMaxZ}},
        {"FenceNorthEast", {kGateMaxX, kPlotMaxZ}, {kPlotMaxX, kPlotMaxZ}},
    };
    for (const FenceRun& r : runs)
        ArtKit::PlaceFence(plot, r.name, FenceKind::Picket, {r.from.x, 0, r.from.y}, {r.to.x, 0, r.to.y});
}

}  // namespace kh::village
