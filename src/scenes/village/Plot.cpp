// The player's plot: bare ground inside a low fence with a gate gap in the north side,
// where the house will be built.
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

struct FenceRun {
    const char* name;
    Vec2 from, to;
};

// Posts every couple of metres joined by two rails, along x or z.
std::shared_ptr<const Mesh> FenceMesh(float length, bool alongX) {
    MeshBuilder m;
    const int posts = int(std::ceil(length / 2.5f)) + 1;
    for (int i = 0; i < posts; ++i) {
        float t = -length / 2 + length * float(i) / float(posts - 1);
        Vec3 at = alongX ? Vec3{t, kFenceHeight / 2, 0} : Vec3{0, kFenceHeight / 2, t};
        m.Add(*Primitives::Box({0.12f, kFenceHeight, 0.12f}), Mat4::TRS(at, {}, {1, 1, 1}), kFenceColor);
    }
    for (float y : {0.45f, 0.9f}) {
        Vec3 size = alongX ? Vec3{length, 0.1f, 0.05f} : Vec3{0.05f, 0.1f, length};
        m.Add(*Primitives::Box(size), Mat4::TRS({0, y, 0}, {}, {1, 1, 1}), kFenceColor);
    }
    return m.Build("Fence");
}

}  // namespace

void BuildPlot(SceneBuilder& b, Village&) {
    SceneNode plot = b.Root("Plot");
    const float cx = (kPlotMinX + kPlotMaxX) / 2, cz = (kPlotMinZ + kPlotMaxZ) / 2;
    SceneNode ground = plot.Child("PlotGround");
    ground.At({cx, 0.02f, cz});
    ground.Add<MeshRenderer>(Primitives::Plane({kPlotMaxX - kPlotMinX, kPlotMaxZ - kPlotMinZ}, 1),
                             SceneArt::Paint("PlotGround", kPlotColor))
        .castShadows = false;

    const FenceRun runs[] = {
        {"FenceSouth", {kPlotMinX, kPlotMinZ}, {kPlotMaxX, kPlotMinZ}},
        {"FenceWest", {kPlotMinX, kPlotMinZ}, {kPlotMinX, kPlotMaxZ}},
        {"FenceEast", {kPlotMaxX, kPlotMinZ}, {kPlotMaxX, kPlotMaxZ}},
        {"FenceNorthWest", {kPlotMinX, kPlotMaxZ}, {kGateMinX, kPlotMaxZ}},
        {"FenceNorthEast", {kGateMaxX, kPlotMaxZ}, {kPlotMaxX, kPlotMaxZ}},
    };
    auto paint = SceneArt::Paint("Fence", Color::White());
    for (const FenceRun& r : runs) {
        bool alongX = r.from.y == r.to.y;
        float length = alongX ? r.to.x - r.from.x : r.to.y - r.from.y;
        SceneNode fence = plot.Child(r.name);
        fence.At({(r.from.x + r.to.x) / 2, 0, (r.from.y + r.to.y) / 2});
        fence.Add<MeshRenderer>(FenceMesh(length, alongX), paint);
        auto& solid = fence.Add<BoxCollider>();
        solid.center = {0, kFenceHeight / 2, 0};
        solid.size = alongX ? Vec3{length, kFenceHeight, kFenceThickness} : Vec3{kFenceThickness, kFenceHeight, length};
    }
}

}  // namespace kh::village
