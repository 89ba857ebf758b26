// The village area: the three water pumps (centre, plot, orchard). Each is one solid
// collider tagged "WaterPump", what the drink button looks for.
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/TradeData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// Makes one pump mesh and one paint, then stands a tagged root on the ground at each spot in
// kPumps; the pumps share that mesh and paint. The parts' own colours go into the mesh, so the
// paint itself is white. The body's size also sets the collider's, so changing it alters both.
constexpr Vec3 kPumpBody{0.35f, 1.3f, 0.35f};
constexpr Color kPumpColor{0.25f, 0.42f, 0.35f};
constexpr Color kSpoutColor{0.2f, 0.22f, 0.24f};

std::shared_ptr<const Mesh> PumpMesh() {
    MeshBuilder m;
    // Raised by half its height, 0.65, so that the body stands from 0 to 1.3 above the pump's
    // origin.
    m.Add(*Primitives::Box(kPumpBody), Mat4::TRS({0, kPumpBody.y / 2, 0}, {}, {1, 1, 1}), kPumpColor);
    m.Add(*Primitives::Box({0.1f, 0.1f, 0.45f}), Mat4::TRS({0, 1.0f, 0.35f}, {}, {1, 1, 1}), kSpoutColor);
    m.Add(*Primitives::Box({0.08f, 0.08f, 0.7f}), Mat4::TRS({0, 1.45f, -0.2f}, Quat::Euler({-25, 0, 0}), {1, 1, 1}),
          kSpoutColor);
    m.Add(*Primitives::Box({0.9f, 0.12f, 0.9f}), Mat4::TRS({0, 0.06f, 0.35f}, {}, {1, 1, 1}), kSpoutColor);
    return m.Build("WaterPump");
}

}  // namespace

void BuildWaterPumps(SceneBuilder& b, Village&) {
    auto surface = SceneArt::Paint("PumpPaint", Color::White());
    auto mesh = PumpMesh();
    for (const PumpSpot& spot : kPumps) {
        SceneNode pump = b.Root(spot.name).KeyName().Tag("WaterPump");
        pump.At({spot.position.x, GroundHeight(spot.position.x, spot.position.y), spot.position.y});
        pump.Add<MeshRenderer>(mesh, surface);
        auto& body = pump.Add<BoxCollider>();
        // Comes to 0.55 x 1.7 x 0.55, a margin of 0.1 on each side of the body. The spout's tip,
        // at z 0.575, stays outside it.
        body.size = {kPumpBody.x + 0.2f, kPumpBody.y + 0.4f, kPumpBody.z + 0.2f};
        body.center = {0, body.size.y / 2, 0};
    }
}

}  // namespace kh::village
