// The construction trailer at the east edge of the plot: a painted steel cabin with its
// door open to the south, where the player sleeps for free until the house is built.
// Its floor is a surface furniture can stand on.
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "scenes/ArtKit.h"
#include "scenes/ArtMaterials.h"
#include "scenes/KitMesh.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

using M = ArtMaterials;

constexpr Vec2 kCentre{325, 205.3f};
constexpr float kWidth = 2.6f, kLength = 5, kHeight = 2.7f, kWall = 0.08f;
// The walker steps up by up to 0.35 m as it moves, so its 1.8 m body needs 2.15 m under the lintel.
constexpr float kDoorWidth = 1.2f, kDoorHeight = 2.25f;
constexpr float kFloorTop = 0.002f, kFloorDepth = 0.2f;
constexpr Color kSteel{0.55f, 0.7f, 0.85f}, kTrim{0.85f, 0.86f, 0.84f}, kFloorWood{0.55f, 0.42f, 0.3f};

// A wall piece: drawn and solid (in the trailer's own frame).
struct Piece {
    Vec3 centre, size;
};

KitModel TrailerModel(const std::vector<Piece>& walls) {
    KitMesh k;
    for (const Piece& w : walls) k.Box(M::Tin(), w.centre, w.size, kSteel);
    // The roof, a little wider than the walls.
    k.Box(M::Tin(), {0, kHeight + 0.04f, 0}, {kWidth + 0.2f, 0.08f, kLength + 0.2f}, kTrim);
    // A window in the east wall, the door leaf standing open against the south wall.
    k.Box(M::Paint(), {kWidth / 2 + 0.01f, 1.5f, 0.6f}, {0.04f, 0.8f, 1.2f}, kTrim);
    k.Box(M::Glass(), {kWidth / 2 + 0.03f, 1.5f, 0.6f}, {0.03f, 0.65f, 1.05f}, Color::White());
    const float south = -kLength / 2;
    k.Box(M::Tin(), {kDoorWidth / 2 + 0.47f, kDoorHeight / 2, south - 0.1f}, {0.94f, kDoorHeight, 0.05f},
          kSteel);
    constexpr Color kSignYellow{0.9f, 0.75f, 0.2f};
    k.Box(M::Paint(), {-0.95f, 1.7f, south - 0.06f}, {0.55f, 0.3f, 0.03f}, kSignYellow);
    k.Box(M::Plank(), {0, 0.015f, 0}, {kWidth - 2 * kWall, 0.03f, kLength - 2 * kWall}, kFloorWood);
    return k.Build("ConstructionTrailer");
}

}  // namespace

void BuildConstructionTrailer(SceneBuilder& b) {
    const float side = kWidth / 2 - kWall / 2, end = kLength / 2 - kWall / 2;
    const float doorSide = (kWidth - kDoorWidth) / 2;  // the wall either side of the door
    const std::vector<Piece> walls = {
        {{-side, kHeight / 2, 0}, {kWall, kHeight, kLength}},
        {{side, kHeight / 2, 0}, {kWall, kHeight, kLength}},
        {{0, kHeight / 2, end}, {kWidth, kHeight, kWall}},
        {{-(kDoorWidth + doorSide) / 2, kHeight / 2, -end}, {doorSide, kHeight, kWall}},
        {{(kDoorWidth + doorSide) / 2, kHeight / 2, -end}, {doorSide, kHeight, kWall}},
        {{0, (kDoorHeight + kHeight) / 2, -end}, {kDoorWidth, kHeight - kDoorHeight, kWall}},
    };
    SceneNode trailer = b.Root("ConstructionTrailer")
                            .KeyName()
                            .At({kCentre.x, GroundHeight(kCentre.x, kCentre.y), kCentre.y});
    ArtKit::Draw(trailer.Obj(), TrailerModel(walls));
    for (const Piece& w : walls) {
        auto& solid = trailer.Add<BoxCollider>();
        solid.center = w.centre;
        solid.size = w.size;
    }
    SceneNode floor = trailer.Child("TrailerFloor").Tag("Floor");
    auto& boards = floor.Add<BoxCollider>();
    // Flush with the ground (the boards drawn above it are thinner than any step), so
    // that walking in is level and a ray aimed down inside meets the boards first.
    boards.center = {0, kFloorTop - kFloorDepth / 2, 0};
    boards.size = {kWidth - 2 * kWall, kFloorDepth, kLength - 2 * kWall};
}

}  // namespace kh::village
