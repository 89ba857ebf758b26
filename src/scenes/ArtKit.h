#pragma once
// The village's art kit: houses, fences, yard and street furniture, shop fronts and
// signs, all built in code from parts and the shared surfaces of ArtMaterials. Every
// model is made once and shared, so identical props draw as one instanced batch.
// Models stand on their origin with their front (door, seat, sign face) towards +z;
// a yaw turns them. Places put a model into the scene, solid unless told otherwise.
//
//   ArtKit::PlaceHouse(street, "House07", {160, 0, 232}, 0, ArtKit::HouseLooks()[2]);
//   LampPost lamp = ArtKit::BuildLampPost(street, "Lamp03", {250, 0, 254.5f}, 180);
//   lamp.head->AddComponent<Light>(...);   // the bulb's place under the shade
//   ArtKit::BuildShopFront(street, "Grocery", {240, 0, 260}, 180, "Продукты", ArtKit::kAwningRed);
#include <array>
#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "scenes/KitMesh.h"

namespace kh {

class MeshRenderer;
class Object;
class SceneNode;

enum class WallKind { Log, Plank, Plaster, Brick };
enum class RoofKind { Tin, Slate };
enum class FenceKind { Picket, Wattle, Wire };

// One look of a village house: walls and roof by kind and colour, trim, shutters.
struct HouseLook {
    WallKind walls;
    Color wallColor;
    RoofKind roof;
    Color roofColor;
    Color trim;      // window frames, corner and eave boards
    Color shutters;  // alpha 0: no shutters
    Color door;
    Vec3 size;       // width (x), wall height above the plinth (y), depth (z)
    float roofRise;  // ridge height above the eaves
    int frontWindows;
    bool porch;
    bool chimney;
};

// A lamp post as placed: the post (solid) and the bulb's place under its shade, where
// the lamp's light goes.
struct LampPost {
    Object* post;
    Object* head;
};

class ArtKit {
public:
    static constexpr Color kAwningRed{0.78f, 0.16f, 0.14f}, kAwningGreen{0.18f, 0.5f, 0.28f},
        kAwningBlue{0.16f, 0.32f, 0.62f}, kAwningYellow{0.9f, 0.7f, 0.15f};

    // Eight distinct looks; the street picks them in turn.
    static const std::array<HouseLook, 8>& HouseLooks();
    static const std::shared_ptr<Material>& WallMaterial(WallKind kind);
    static const std::shared_ptr<Material>& RoofMaterial(RoofKind kind);

    // --- models ---
    static KitModel House(const HouseLook& look);
    static KitModel Fence(FenceKind kind, float length);  // along +x from the origin
    static KitModel Gate(float width);                    // a picket leaf between two posts, along x
    static KitModel Shed();
    static KitModel Well();
    static KitModel Bench();
    static KitModel LampPostModel();
    static KitModel Mailbox();
    static KitModel RubbishBin();
    static KitModel Dumpster();
    static KitModel Woodpile();
    static KitModel Stump();
    static KitModel Barrel();
    static KitModel Crate();
    static KitModel GardenBedFrame(Vec2 size);
    // Small things for the hand and the garden, centred on their box like item colliders.
    static KitModel SeedBag(Color picture);  // a paper packet with a band the colour of what grows
    static KitModel Carrot();
    static KitModel Potato();
    static KitModel Cabbage();
    static KitModel Tomato();
    // A counter under a striped awning with a sign board above it, `width` metres wide.
    static KitModel ShopFront(const std::string& sign, Color awning, float width = 4);
    // A board on two posts with `text` on its face; `size` is the board's width and height.
    static KitModel SignBoard(const std::string& text, Vec2 size, Color board, Color ink, float height = 1.1f);

    // --- placing ---
    // Beyond this distance models drop their small parts.
    static constexpr float kFarDistance = 60;
    // A renderer on `object` drawing `model`, with its far stand-in.
    static MeshRenderer& Draw(Object& object, const KitModel& model);
    // An object named `name` under `parent` at `position` (world, with its ground height),
    // turned by `yaw` degrees, drawing `model`; `solid` adds a box collider around it.
    static Object& Place(const SceneNode& parent, std::string name, const KitModel& model, Vec3 position, float yaw,
                         bool solid = true);
    static Object& PlaceHouse(const SceneNode& parent, std::string name, Vec3 position, float yaw,
                              const HouseLook& look);
    // A fence from `from` to `to` on the ground (y of `from`), solid along its length.
    static Object& PlaceFence(const SceneNode& parent, std::string name, FenceKind kind, Vec3 from, Vec3 to);
    static LampPost BuildLampPost(const SceneNode& parent, std::string name, Vec3 position, float yaw);
    static Object& BuildShopFront(const SceneNode& parent, std::string name, Vec3 position, float yaw,
                                  const std::string& sign, Color awning, float width = 4);
};

}  // namespace kh
