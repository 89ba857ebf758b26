// Doors that swing on their hinges, the door and use buttons, and the lamp switch.
// A door whose building is not there yet stands in a plain frame at its place.
#include <array>
#include <string>

#include "furnishing/ButtonShowDoor.h"
#include "furnishing/DoorController.h"
#include "furnishing/ShowButtonFurniture.h"
#include "furnishing/SwithLamp.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/SwingDoor.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

struct DoorSpot {
    const char* name;
    Vec2 at;      // the middle of the doorway
    float yaw;    // 0: the door faces +z (north), 180: south
};
constexpr std::array<DoorSpot, 3> kDoors{{
    {"GuestHouseDoor", {205, 259}, 180},
    {"AdministrationDoor", {238, 240}, 0},
    {"BarnDoor", {112, 297}, 180},
}};
constexpr Vec3 kLeaf{1.0f, 2.1f, 0.06f};  // width, height, thickness
constexpr float kPost = 0.15f;
constexpr Color kDoorWood{0.45f, 0.3f, 0.18f}, kFrameWood{0.35f, 0.24f, 0.15f}, kBrass{0.85f, 0.7f, 0.3f};

// Two posts and a lintel around the doorway, in the spot's own frame.
void BuildFrame(const SceneNode& shell) {
    MeshBuilder m;
    const float h = kLeaf.y + kPost;
    for (float side : {-1.0f, 1.0f})
        m.Add(*Primitives::Box({kPost, h, kPost}), Mat4::TRS({side * (kLeaf.x + kPost) / 2, h / 2, 0}, {}, {1, 1, 1}),
              kFrameWood);
    m.Add(*Primitives::Box({kLeaf.x + 2 * kPost, kPost, kPost}), Mat4::TRS({0, kLeaf.y + kPost / 2, 0}, {}, {1, 1, 1}),
          kFrameWood);
    shell.Add<MeshRenderer>(m.Build("DoorFrame"), SceneArt::Paint("DoorFrame", Color::White()));
    for (float side : {-1.0f, 1.0f}) {
        auto& post = shell.Add<BoxCollider>();
        post.center = {side * (kLeaf.x + kPost) / 2, h / 2, 0};
        post.size = {kPost, h, kPost};
    }
}

}  // namespace

// The leaf hangs from its hinge on the left post: the hinge's local z stands upright,
// the leaf runs along local x to the handle at its free edge.
SceneNode BuildSwingDoor(const SceneNode& shell, const char* name, Vec3 leafSize) {
    SceneNode door = shell.Child(name).KeyName().Tag(ButtonShowDoor::kDoorTag);
    door.At({-leafSize.x / 2, 0, 0}).Turned({-90, 0, 0});
    MeshBuilder leaf;
    leaf.Add(*Primitives::Box({leafSize.x, leafSize.z, leafSize.y}),
             Mat4::TRS({leafSize.x / 2, 0, leafSize.y / 2}, {}, {1, 1, 1}), kDoorWood);
    door.Add<MeshRenderer>(leaf.Build("DoorLeaf"), SceneArt::Paint("DoorLeaf", Color::White()));
    auto& solid = door.Add<BoxCollider>();
    solid.center = {leafSize.x / 2, 0, leafSize.y / 2};
    solid.size = {leafSize.x, leafSize.z, leafSize.y};
    auto& controller = door.Add<DoorController>();
    controller.openAngle = 90;
    controller.duration = 1;
    controller.maxDistanceRay = 6;
    controller.openSound = SoundBank::ByName(SoundBank::kDoorCreak);
    controller.closeSound = SoundBank::ByName(SoundBank::kWoodKnock);
    auto& sound = door.Add<AudioSource>();
    sound.spatial = true;
    SceneNode handle = door.Child("Handle").At({leafSize.x - 0.1f, 0, 1.0f});
    handle.Add<MeshRenderer>(Primitives::Box({0.05f, 0.14f, 0.12f}), SceneArt::Paint("DoorHandle", kBrass));
    return door;
}

void BuildDoors(SceneBuilder& b, Village& v) {
    SceneNode home = b.Root("HomeButtons");
    auto& doors = home.Add<ButtonShowDoor>();
    b.Ref(doors, "openDoorButton", doors.openDoorButton, v.ui.actionButton.Get());
    doors.holdTransform = v.rig.holdPoint;
    doors.openDoorSprite = Icons::Get(Icon::Door);
    auto& use = home.Add<ShowButtonFurniture>();
    b.Ref(use, "universalButton", use.universalButton, v.ui.actionButton.Get());
    use.useSprite = Icons::Get(Icon::Use);
    home.Add<SwithLamp>();

    SceneNode shells = b.Root("Doors");
    for (const DoorSpot& d : kDoors) {
        SceneNode shell = shells.Child(std::string(d.name) + "Frame");
        shell.At({d.at.x, GroundHeight(d.at.x, d.at.y), d.at.y}).Turned({0, d.yaw, 0});
        BuildFrame(shell);
        BuildSwingDoor(shell, d.name, kLeaf);
    }
}

}  // namespace kh::village
