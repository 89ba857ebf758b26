// The village's houses along the streets, each in its yard: a fence to the street with a
// gate in front of the door, a bench outside it, a woodpile and a shed behind the house.
// Houses of one look share one mesh, and so do their yards, so the street is a few
// instanced draws however long it grows.
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ArtKit.h"
#include "scenes/NatureKit.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

constexpr float kYardHalfWidth = 10;   // plots about 20 m wide
constexpr float kFrontGap = 3;         // from the front wall to the street fence
constexpr float kBackGap = 6;          // from the back wall to the end of the yard
constexpr float kGateHalf = 1;

float DoorX(const HouseLook& look) { return look.size.x / 2 - 1.4f; }

struct FenceRun {
    Vec3 from, to;
};

// The yard's fence runs in the house's frame: the front in two parts either side of the
// gate, then both sides back to the end of the yard.
std::array<FenceRun, 4> YardFences(const HouseLook& look) {
    const float front = look.size.z / 2 + kFrontGap, back = -look.size.z / 2 - kBackGap, door = DoorX(look);
    return {{{{-kYardHalfWidth, 0, front}, {door - kGateHalf, 0, front}},
             {{door + kGateHalf, 0, front}, {kYardHalfWidth, 0, front}},
             {{-kYardHalfWidth, 0, back}, {-kYardHalfWidth, 0, front}},
             {{kYardHalfWidth, 0, back}, {kYardHalfWidth, 0, front}}}};
}

Mat4 Along(const FenceRun& r) {
    const float dx = r.to.x - r.from.x, dz = r.to.z - r.from.z;
    return Mat4::TRS(r.from, Quat::Euler(0, -std::atan2(dz, dx) / kDeg2Rad, 0), {1, 1, 1});
}

float Length(const FenceRun& r) { return Distance(r.from, r.to); }

// Everything of one yard merged into one model: it depends only on the house's look and
// on the kind of street fence.
const KitModel& YardModel(const HouseLook& look, FenceKind kind) {
    static std::map<std::pair<const HouseLook*, FenceKind>, KitModel> made;
    KitModel& model = made[{&look, kind}];
    if (model.mesh) return model;
    KitMesh k;
    const auto runs = YardFences(look);
    for (size_t i = 0; i < runs.size(); ++i) k.Add(ArtKit::Fence(i < 2 ? kind : FenceKind::Wire, Length(runs[i])), Along(runs[i]));
    const float front = look.size.z / 2 + kFrontGap, hw = look.size.x / 2, hd = look.size.z / 2;
    k.Add(ArtKit::Gate(2 * kGateHalf), Mat4::TRS({DoorX(look) - kGateHalf, 0, front}, {}, {1, 1, 1}));
    k.SetDetail(true);  // small things vanish with distance
    k.Add(ArtKit::Bench(), Mat4::TRS({-hw + 1.5f, 0, front + 0.7f}, {}, {1, 1, 1}));
    k.Add(ArtKit::Shed(), Mat4::TRS({hw + 3.2f, 0, -hd - 2}, Quat::Euler(0, -90, 0), {1, 1, 1}));
    k.Add(ArtKit::Woodpile(), Mat4::TRS({-hw + 1.2f, 0, -hd - 2.2f}, Quat::Euler(0, 180, 0), {1, 1, 1}));
    k.Add(ArtKit::Barrel(), Mat4::TRS({hw + 0.6f, 0, -hd + 0.6f}, {}, {1, 1, 1}));
    for (float x : {-kYardHalfWidth + 1.2f, kYardHalfWidth - 1.2f})
        k.Add(NatureKit::Bush(), Mat4::TRS({x, 0, front - 1.0f}, {}, {1, 1, 1}));
    k.SetDetail(false);
    model = k.Build("Yard");
    return model;
}

void BuildYard(SceneNode& house, const HouseLook& look, FenceKind kind) {
    SceneNode yard = house.Child("Yard");
    ArtKit::Draw(yard.Obj(), YardModel(look, kind));
    for (const FenceRun& r : YardFences(look)) {
        SceneNode solid = yard.Child("FenceSolid");
        solid.At((r.from + r.to) * 0.5f);
        auto& box = solid.Add<BoxCollider>();
        const bool alongX = std::fabs(r.to.x - r.from.x) > std::fabs(r.to.z - r.from.z);
        box.center = {0, 0.65f, 0};
        box.size = alongX ? Vec3{Length(r), 1.3f, 0.15f} : Vec3{0.15f, 1.3f, Length(r)};
    }
}

}  // namespace

void BuildHouses(SceneBuilder& b, Village&) {
    SceneNode houses = b.Root("Houses");
    const auto& looks = ArtKit::HouseLooks();
    int n = 0;
    for (const HouseSpot& h : kHouses) {
        const HouseLook& look = looks[size_t(h.look) % looks.size()];
        // Houses sit a little into the ground so that no gap shows under the plinth on a slope.
        const Vec3 at{h.xz.x, GroundHeight(h.xz.x, h.xz.y) - 0.05f, h.xz.y};
        SceneNode house = b.Node(ArtKit::PlaceHouse(houses, h.name, at, h.yaw, look));
        if (h.yard) BuildYard(house, look, n++ % 2 ? FenceKind::Wattle : FenceKind::Picket);
    }
}

}  // namespace kh::village
