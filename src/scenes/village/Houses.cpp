// A dozen village houses along the streets: walls under a gable roof, solid to walk into.
#include <string>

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

// Walls with a door and two windows on the front (+z), a gable roof along x.
std::shared_ptr<const Mesh> HouseMesh(const HouseSpot& h) {
    MeshBuilder m;
    const Vec3 s = h.size;
    m.Add(*Primitives::Box(s), Mat4::TRS({0, s.y / 2, 0}, {}, {1, 1, 1}), h.walls);
    const Color dark{0.25f, 0.2f, 0.18f};
    m.Add(*Primitives::Box({1.1f, 2.1f, 0.1f}), Mat4::TRS({0, 1.05f, s.z / 2}, {}, {1, 1, 1}), dark);
    for (float x : {-s.x / 4 - 0.5f, s.x / 4 + 0.5f})
        m.Add(*Primitives::Box({1.2f, 1.0f, 0.1f}), Mat4::TRS({x, 1.7f, s.z / 2}, {}, {1, 1, 1}),
              Color{0.55f, 0.7f, 0.8f});

    // Two sloping roof planes meeting at the ridge, and the two gable triangles.
    const float w = s.x / 2 + kRoofOverhang, d = s.z / 2 + kRoofOverhang;
    const float eaves = s.y, ridge = s.y + kRoofHeight;
    m.AddQuad({-w, eaves, d}, {w, eaves, d}, {w, ridge, 0}, {-w, ridge, 0}, h.roof);
    m.AddQuad({w, eaves, -d}, {-w, eaves, -d}, {-w, ridge, 0}, {w, ridge, 0}, h.roof);
    for (float x : {-s.x / 2, s.x / 2}) {
        MeshVertex corner;
        corner.color = PackColor(h.walls);
        corner.normal = {x < 0 ? -1.0f : 1.0f, 0, 0};
        uint32_t idx[3];
        const Vec3 points[3] = {{x, eaves, s.z / 2}, {x, eaves, -s.z / 2}, {x, ridge, 0}};
        for (int i = 0; i < 3; ++i) {
            corner.position = points[i];
            idx[i] = m.AddVertex(corner);
        }
        m.AddFacingTriangle(idx[0], idx[1], idx[2]);
    }
    return m.Build(std::string(h.name));
}

}  // namespace

void BuildHouses(SceneBuilder& b, Village&) {
    SceneNode houses = b.Root("Houses");
    auto surface = SceneArt::Paint("HousePaint", Color::White());
    for (const HouseSpot& h : kHouses) {
        SceneNode house = houses.Child(h.name);
        house.At({h.position.x, GroundHeight(h.position.x, h.position.z), h.position.z}).Turned({0, h.yaw, 0});
        house.Add<MeshRenderer>(HouseMesh(h), surface);
        auto& walls = house.Add<BoxCollider>();
        walls.center = {0, (h.size.y + kRoofHeight) / 2, 0};
        walls.size = {h.size.x, h.size.y + kRoofHeight, h.size.z};
    }
}

}  // namespace kh::village
