/*
 * Builds the village's houses, fences, street furniture, vegetables and shop fronts out of
 * coloured boxes, cylinders and quads, and places them in a scene. A model function fills a
 * KitMesh and Build turns it into a KitModel; the Place and Build functions then hang that model
 * on a new child node and add colliders. Models without parameters are kept by name in Cached and
 * houses by the address of their look, while models that depend on a length, size, text or colour
 * are built anew on each call. Sizes are in metres, y is up and the front of a model faces +z.
 * Boxes are given by their centre, upright cylinders by the middle of their foot.
 */
#include "scenes/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/ArtMaterials.h"
#include "scenes/SceneBuilder.h"

namespace kh {
namespace {

using M = ArtMaterials;

// Height of the floor above the ground. Walls, doors, windows, porch and the house collider all
// measure from it, so they move together when it changes.
constexpr float kPlinth = 0.5f;
constexpr float kLampHeight = 4.6f;  // low enough that the light pools on the road
constexpr Color kConcrete{0.62f, 0.6f, 0.57f}, kDarkWood{0.42f, 0.3f, 0.2f}, kPaleWood{0.8f, 0.66f, 0.48f},
    kIron{0.25f, 0.26f, 0.28f}, kUnderRoof{0.3f, 0.26f, 0.22f};

// A point and a direction in a frame turned by `yaw` about y at `origin`.
struct Frame {
    Vec3 origin;
    float yaw;
    // Turns the offset by yaw before adding the origin, so `out` leaves the wall whichever way it
    // faces: at yaw 90 an `out` of 1 becomes +1 along x.
    Vec3 At(float right, float up, float out) const {
        return origin + Quat::Euler(0, yaw, 0) * Vec3{right, up, out};
    }
};

// A window on a wall: glass behind a frame with a cross, a sill, a carved lintel and
// shutters; `wall` is the wall's frame at the window's centre, out of the wall = +z.
void Window(KitMesh& k, const Frame& wall, const HouseLook& look) {
    const float w = 1.0f, h = 1.25f, e = wall.yaw;
    // Each part is given in the wall's own frame and turned with the wall, so the same numbers
    // serve all four sides of a house.
    auto box = [&](const std::shared_ptr<Material>& m, float x, float y, float z, Vec3 size, Color c) {
        k.Box(m, wall.At(x, y, z), size, c, {0, e, 0});
    };
    box(M::Glass(), 0, 0, 0.02f, {w, h, 0.04f}, Color::White());
    // Parts added while detail is on are left out of the far mesh. The switch stays as set, so it
    // must go back to false before parts that should be seen from afar, here the shutters.
    k.SetDetail(true);
    for (float x : {-w / 2, w / 2}) box(M::Paint(), x, 0, 0.06f, {0.1f, h + 0.1f, 0.08f}, look.trim);
    for (float y : {-h / 2, h / 2}) box(M::Paint(), 0, y, 0.06f, {w + 0.1f, 0.1f, 0.08f}, look.trim);
    box(M::Paint(), 0, 0, 0.06f, {0.06f, h, 0.06f}, look.trim);
    // The cross bar sits above the middle, at 1.25 / 6 = 0.21 m over the centre, which leaves a
    // smaller pair of panes on top.
    box(M::Paint(), 0, h / 6, 0.06f, {w, 0.06f, 0.06f}, look.trim);
    box(M::Paint(), 0, -h / 2 - 0.06f, 0.12f, {w + 0.3f, 0.06f, 0.2f}, look.trim);    // sill
    box(M::Paint(), 0, h / 2 + 0.14f, 0.08f, {w + 0.4f, 0.16f, 0.1f}, look.trim);     // lintel
    box(M::Paint(), 0, h / 2 + 0.27f, 0.08f, {w * 0.6f, 0.1f, 0.08f}, look.trim);     // its crest
    k.SetDetail(false);
    // A shutter colour with zero alpha means the house has none. Centred 0.8 m out and 0.48 m
    // wide, a shutter starts at 0.56 m, just clear of the frame's outer edge at 0.55 m.
    if (look.shutters.a > 0)
        for (float x : {-w / 2 - 0.3f, w / 2 + 0.3f}) box(M::Paint(), x, 0, 0.05f, {0.48f, h + 0.05f, 0.05f}, look.shutters);
}

const std::shared_ptr<Material>& GableMaterial(WallKind kind) {
    // Log houses have boarded gables, as they are built.
    return kind == WallKind::Log ? M::Plank() : ArtKit::WallMaterial(kind);
}

// Boarded gables of a log house are a tenth darker than its logs; other houses carry the wall
// colour on up.
Color GableColor(const HouseLook& look) { return look.walls == WallKind::Log ? look.wallColor * 0.9f : look.wallColor; }

// A gable roof along x over walls of width w, depth d, top at `eaves`.
void GableRoof(KitMesh& k, float w, float d, float eaves, float rise, const std::shared_ptr<Material>& roof, Color roofColor,
               Color trim) {
    // The roof overhangs the walls by `o` on all four sides; hw and hd are its half sizes with the
    // overhang.
    const float o = 0.45f, hw = w / 2 + o, hd = d / 2 + o;
    // The eave drops below the wall top by as much as the slope falls over the overhang, so the
    // roof plane still passes through the top edge of the wall. With d = 6, rise = 2.2 and eaves =
    // 3.3 the drop is 0.45 * 2.2 / 3 = 0.33, giving eaveY = 2.97 and ridgeY = 5.5.
    const float eaveY = eaves - o * rise / (d / 2), ridgeY = eaves + rise;
    // One pass for each slope. Both x and z take the sign, which turns the first slope half way
    // round instead of mirroring it; a mirror would reverse the corner order and face the second
    // slope inwards.
    for (float s : {1.0f, -1.0f}) {
        // Top surface (metres run along x and up the slope), its underside, the eave board.
        Vec3 a{-hw * s, eaveY, hd * s}, b{hw * s, eaveY, hd * s}, c{hw * s, ridgeY, 0}, dd{-hw * s, ridgeY, 0};
        k.Quad(roof, a, b, c, dd, roofColor);
        // The same four corners in reverse order make a face that looks down, so the roof can also
        // be seen from below.
        k.Quad(M::Paint(), b, a, dd, c, kUnderRoof);
        k.Box(M::Paint(), {0, eaveY - 0.06f, hd * s}, {2 * hw, 0.16f, 0.05f}, trim);
        // The boards along the gable edges need the slope as an angle and a length: for the 2.97
        // to 5.5 roof above, with hd = 3.45, about 36 degrees and 4.28 m. The sign of s tips the
        // outer end down on either side.
        const float slope = std::atan2(ridgeY - eaveY, hd) / kDeg2Rad;
        const float length = std::sqrt(hd * hd + (ridgeY - eaveY) * (ridgeY - eaveY));
        for (float x : {-hw, hw})
            k.Box(M::Paint(), {x, (eaveY + ridgeY) / 2 - 0.05f, hd * s / 2}, {0.06f, 0.2f, length}, trim, {slope * s, 0, 0});
    }
    // The ridge cap covers the seam where the two slopes meet.
    k.Box(M::Paint(), {0, ridgeY + 0.02f, 0}, {2 * hw, 0.1f, 0.3f}, roofColor * 0.8f);
}

// Four walls on the plinth and the two gable ends.
void Walls(KitMesh& k, const HouseLook& look) {
    const Vec3 s = look.size;
    const float hw = s.x / 2, hd = s.z / 2, top = kPlinth + s.y;
    const auto& wall = ArtKit::WallMaterial(look.walls);
    const Color c = look.wallColor;
    // The plinth stands 8 cm proud of the walls on each side. Brick houses get a darker brick one,
    // the others plain concrete.
    k.Box(look.walls == WallKind::Brick ? M::Brick() : M::Plaster(), {0, kPlinth / 2, 0}, {s.x + 0.16f, kPlinth, s.z + 0.16f},
          look.walls == WallKind::Brick ? look.wallColor * 0.8f : kConcrete);
    // Each wall is a single face, seen from outside only. Its corners start along the bottom in
    // the direction whose cross product with up points out of the house; a new wall must keep that
    // order or it will face inwards.
    k.Quad(wall, {-hw, kPlinth, hd}, {hw, kPlinth, hd}, {hw, top, hd}, {-hw, top, hd}, c);
    k.Quad(wall, {hw, kPlinth, -hd}, {-hw, kPlinth, -hd}, {-hw, top, -hd}, {hw, top, -hd}, c);
    k.Quad(wall, {hw, kPlinth, hd}, {hw, kPlinth, -hd}, {hw, top, -hd}, {hw, top, hd}, c);
    k.Quad(wall, {-hw, kPlinth, -hd}, {-hw, kPlinth, hd}, {-hw, top, hd}, {-hw, top, -hd}, c);
    // The gable's tip is at top + roofRise over the middle of the depth, the same line as the
    // ridge in GableRoof, so both must be given the same rise.
    k.Triangle(GableMaterial(look.walls), {hw, top, hd}, {hw, top, -hd}, {hw, top + look.roofRise, 0}, GableColor(look));
    k.Triangle(GableMaterial(look.walls), {-hw, top, -hd}, {-hw, top, hd}, {-hw, top + look.roofRise, 0}, GableColor(look));
    // Brick and plaster walls meet in a bare edge and get no corner pieces.
    if (look.walls == WallKind::Log || look.walls == WallKind::Plank) {
        // Corners: log ends for a log house, boards for a planked one.
        const bool logs = look.walls == WallKind::Log;
        for (float x : {-hw, hw})
            for (float z : {-hd, hd})
                k.Box(logs ? M::Log() : M::Paint(), {x, kPlinth + s.y / 2, z}, logs ? Vec3{0.36f, s.y, 0.36f} : Vec3{0.16f, s.y, 0.16f},
                      logs ? c * 0.85f : look.trim);
    }
}

// The door, its frame and what leads up to it, on the front wall at doorX. The ground is 0.5 m
// below the floor, so both branches have to bridge kPlinth: a block with one step, or a porch with
// two.
void DoorAndPorch(KitMesh& k, const HouseLook& look, float doorX) {
    const float hd = look.size.z / 2;
    const float floorY = kPlinth;
    // The centre is half the door's height above the floor, so the leaf runs from 0.5 to 2.6 m
    // above the ground.
    k.Box(M::Paint(), {doorX, floorY + 1.05f, hd + 0.03f}, {1.0f, 2.1f, 0.08f}, look.door);
    k.SetDetail(true);
    for (float x : {-0.55f, 0.55f}) k.Box(M::Paint(), {doorX + x, floorY + 1.1f, hd + 0.06f}, {0.1f, 2.25f, 0.08f}, look.trim);
    k.Box(M::Paint(), {doorX, floorY + 2.22f, hd + 0.06f}, {1.2f, 0.12f, 0.08f}, look.trim);
    k.Box(M::Paint(), {doorX + 0.35f, floorY + 1.0f, hd + 0.1f}, {0.05f, 0.2f, 0.05f}, kIron);
    k.SetDetail(false);
    if (!look.porch) {
        // The block's top is level with the floor at 0.5 m and the step in front of it is 0.24 m
        // high, which splits the climb into nearly equal halves. These heights are written out,
        // not taken from kPlinth, and must follow it if it changes.
        k.Box(M::Wood(), {doorX, 0.25f, hd + 0.5f}, {1.4f, 0.5f, 1.0f}, kPaleWood);
        k.Box(M::Wood(), {doorX, 0.12f, hd + 1.15f}, {1.4f, 0.24f, 0.3f}, kPaleWood);
        return;
    }
    // A deck level with the floor, two steps down to the ground, posts and a canopy.
    const float deck = 1.6f;
    k.Box(M::Wood(), {doorX, floorY / 2, hd + deck / 2}, {2.0f, floorY, deck}, kPaleWood);
    // The steps' tops are at 0.33 and 0.17 m, so with the deck at 0.5 the climb is three rises of
    // about 0.17 m. Each step is 0.3 m deep and begins where the one above ends.
    k.Box(M::Wood(), {doorX, 0.165f * 2 / 2 + 0.0f, hd + deck + 0.15f}, {1.4f, 0.33f, 0.3f}, kPaleWood);
    k.Box(M::Wood(), {doorX, 0.085f, hd + deck + 0.45f}, {1.4f, 0.17f, 0.3f}, kPaleWood);
    k.SetDetail(true);
    for (float x : {-0.92f, 0.92f}) {
        k.Box(M::Paint(), {doorX + x, floorY + 1.15f, hd + deck - 0.08f}, {0.12f, 2.3f, 0.12f}, look.trim);
        k.Box(M::Wood(), {doorX + x, floorY + 0.85f, hd + deck / 2}, {0.06f, 0.08f, deck}, kPaleWood);  // rail
    }
    k.SetDetail(false);
    // The canopy takes the house's roof material and colour; the turn of 14 degrees about x lowers
    // its outer edge.
    k.Box(ArtKit::RoofMaterial(look.roof), {doorX, floorY + 2.45f, hd + deck / 2 + 0.1f}, {2.4f, 0.06f, deck + 0.5f},
          look.roofColor, {14, 0, 0});
}

// Builds a model on first use and hands out copies of the stored KitModel afterwards. Each key
// must belong to one model, since a second maker under the same key would get the first one's
// result. `make` is a plain function pointer, so the lambdas passed in cannot capture: a model
// that depends on arguments does not fit here.
KitModel Cached(const std::string& key, KitModel (*make)()) {
    static std::map<std::string, KitModel> made;
    auto& m = made[key];
    // A new map entry has no mesh, which is what marks it as not yet built.
    if (!m.mesh) m = make();
    return m;
}

// Posts, two rails and pickets along +x from 0 to length, shared by the picket fence and the gate.
void Picket(KitMesh& k, float length, Color wood) {
    // Rounding up keeps posts at most 2.5 m apart with one at each end: a length of 6 gives 3 + 1
    // = 4 posts, 2 m apart. At least two are needed, as positions divide by posts - 1.
    const int posts = std::max(2, int(std::ceil(length / 2.5f)) + 1);
    for (int i = 0; i < posts; ++i)
        k.Box(M::Wood(), {length * float(i) / float(posts - 1), 0.65f, 0}, {0.1f, 1.3f, 0.1f}, wood * 0.8f);
    for (float y : {0.35f, 0.95f}) k.Box(M::Wood(), {length / 2, y, 0.06f}, {length, 0.08f, 0.04f}, wood * 0.9f);
    // The count is rounded down and the pickets are then spread evenly: 6 m gives 37, about 0.162
    // m apart. Under 0.16 m there are none, and the loop with its division is skipped.
    const int pickets = int(length / 0.16f);
    k.SetDetail(true);
    for (int i = 0; i < pickets; ++i) {
        float x = (float(i) + 0.5f) * length / float(pickets);
        // Each picket is its front and back face only: the thin edges are never seen, and a
        // street of fences has thousands of pickets.
        const Color c = wood * (0.92f + 0.08f * float(i % 3) / 2);
        const float w = 0.045f, bottom = 0.05f, top = 1.15f;
        for (float z : {0.1125f, 0.0875f}) {
            // For the back face s is -1, which swaps the picket's two sides and so turns the face
            // to -z.
            const float s = z > 0.1f ? 1.0f : -1.0f;
            k.Quad(M::Wood(), {x - w * s, bottom, z}, {x + w * s, bottom, z}, {x + w * s, top, z}, {x - w * s, top, z}, c);
        }
        k.Triangle(M::Wood(), {x - w, top, 0.1125f}, {x + w, top, 0.1125f}, {x, top + 0.06f, 0.1125f}, c);  // pointed top
    }
    k.SetDetail(false);
}

// Makes a named child, places it, turns it about y and gives it the model. When solid, one box
// collider takes the mesh's local bounds, so it turns with the node but also fills gaps and
// overhangs; callers whose model has a part to walk on or under pass false and add their own box.
SceneNode PlaceNode(const SceneNode& parent, std::string name, const KitModel& model, Vec3 position, float yaw, bool solid) {
    SceneNode node = parent.Child(std::move(name));
    node.At(position).Turned({0, yaw, 0});
    ArtKit::Draw(node.Obj(), model);
    if (solid && model.mesh) {
        const Bounds& b = model.mesh->LocalBounds();
        auto& box = node.Add<BoxCollider>();
        box.center = (b.min + b.max) * 0.5f;
        box.size = b.max - b.min;
    }
    return node;
}

}  // namespace

// Adds a new renderer on each call, so an object should be drawn once. The near and far meshes and
// the materials all come from the same KitModel.
MeshRenderer& ArtKit::Draw(Object& object, const KitModel& model) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = model.mesh;
    renderer.farMesh = model.farMesh;
    renderer.farDistance = kFarDistance;
    renderer.SetSharedMaterials(model.materials);
    return renderer;
}

// The looks are static because House remembers its models by a look's address, which here stays
// the same for the whole run. Values are matched to HouseLook's members by position, so a member
// added or moved there means changing every row. The colour with four numbers is the shutters': an
// alpha of 0 leaves them off.
const std::array<HouseLook, 8>& ArtKit::HouseLooks() {
    static const std::array<HouseLook, 8> looks{{
        {WallKind::Log, {0.82f, 0.62f, 0.42f}, RoofKind::Tin, {0.3f, 0.52f, 0.36f}, {0.95f, 0.94f, 0.9f},
         {0.25f, 0.45f, 0.75f, 1}, {0.45f, 0.3f, 0.2f}, {8, 2.8f, 6}, 2.2f, 3, true, true},
        {WallKind::Plank, {0.62f, 0.78f, 0.55f}, RoofKind::Slate, {0.55f, 0.56f, 0.6f}, {0.97f, 0.97f, 0.95f},
         {0, 0, 0, 0}, {0.55f, 0.22f, 0.18f}, {9, 2.9f, 7}, 2.4f, 3, true, true},
        {WallKind::Plaster, {0.97f, 0.95f, 0.9f}, RoofKind::Tin, {0.72f, 0.22f, 0.18f}, {0.28f, 0.48f, 0.78f},
         {0.28f, 0.48f, 0.78f, 1}, {0.3f, 0.42f, 0.6f}, {8, 2.8f, 6.5f}, 2.0f, 2, false, true},
        {WallKind::Brick, {0.78f, 0.4f, 0.3f}, RoofKind::Slate, {0.4f, 0.42f, 0.46f}, {0.95f, 0.95f, 0.92f},
         {0, 0, 0, 0}, {0.35f, 0.25f, 0.2f}, {9, 3.0f, 7}, 2.3f, 3, true, true},
        {WallKind::Log, {0.62f, 0.45f, 0.3f}, RoofKind::Slate, {0.6f, 0.6f, 0.62f}, {0.92f, 0.8f, 0.35f},
         {0.85f, 0.7f, 0.25f, 1}, {0.3f, 0.35f, 0.3f}, {7.5f, 2.7f, 6}, 2.1f, 2, false, true},
        {WallKind::Plank, {0.92f, 0.78f, 0.45f}, RoofKind::Tin, {0.38f, 0.45f, 0.55f}, {0.96f, 0.96f, 0.94f},
         {0.35f, 0.6f, 0.4f, 1}, {0.35f, 0.55f, 0.4f}, {8.5f, 2.8f, 6.5f}, 2.2f, 3, true, false},
        {WallKind::Plaster, {0.7f, 0.82f, 0.92f}, RoofKind::Tin, {0.55f, 0.32f, 0.2f}, {0.97f, 0.97f, 0.97f},
         {0, 0, 0, 0}, {0.5f, 0.32f, 0.22f}, {8, 2.9f, 6}, 2.1f, 2, true, true},
        {WallKind::Brick, {0.92f, 0.82f, 0.62f}, RoofKind::Tin, {0.25f, 0.42f, 0.3f}, {0.35f, 0.28f, 0.22f},
         {0.5f, 0.3f, 0.2f, 1}, {0.3f, 0.22f, 0.16f}, {10, 3.0f, 7}, 2.5f, 3, true, true},
    }};
    return looks;
}

const std::shared_ptr<Material>& ArtKit::WallMaterial(WallKind kind) {
    switch (kind) {
        case WallKind::Log: return M::Log();
        case WallKind::Plank: return M::Plank();
        case WallKind::Brick: return M::Brick();
        // Plaster leaves the switch and shares the return below with values outside the enum, so
        // the function has a material to give in either case.
        case WallKind::Plaster: break;
    }
    return M::Plaster();
}

const std::shared_ptr<Material>& ArtKit::RoofMaterial(RoofKind kind) { return kind == RoofKind::Tin ? M::Tin() : M::Slate(); }

// The whole house in one model, centred on the origin with its front at +z. The result is kept
// under the look's address, not its contents: a look must outlive its use here, and changing one
// after its first house has no effect on later ones.
KitModel ArtKit::House(const HouseLook& look) {
    static std::map<const HouseLook*, KitModel> made;
    if (auto it = made.find(&look); it != made.end()) return it->second;
    KitMesh k;
    const Vec3 s = look.size;
    const float top = kPlinth + s.y, hw = s.x / 2, hd = s.z / 2;
    Walls(k, look);
    GableRoof(k, s.x, s.z, top, look.roofRise, RoofMaterial(look.roof), look.roofColor, look.trim);

    // The door at the right of the front, the windows spread over the rest.
    const float doorX = hw - 1.4f, windowY = kPlinth + 1.45f;
    const int n = look.frontWindows;
    // The front windows share what the door's end leaves free, each in the middle of an equal
    // slot. For a width of 8 and three windows the span is 4.6, and the centres fall at about
    // -2.33, -0.8 and 0.73, with the door at 2.6.
    const float span = s.x - 2.8f - 0.6f;
    for (int i = 0; i < n; ++i) {
        float x = -hw + 0.9f + span * (float(i) + 0.5f) / float(n);
        Window(k, {{x, windowY, hd}, 0}, look);
    }
    // One window in the middle of each other wall; the yaw turns the window's +z to point out of
    // that wall.
    Window(k, {{hw, windowY, 0}, 90}, look);
    Window(k, {{-hw, windowY, 0}, -90}, look);
    Window(k, {{0, windowY, -hd}, 180}, look);
    DoorAndPorch(k, look, doorX);
    if (look.chimney) {
        // The chimney goes through the back slope. With a rise of 2.2 and walls up to 3.3 it
        // reaches from 3.23 to 6.01 m, about half a metre over the ridge at 5.5, and its foot is
        // hidden inside the house.
        k.Box(M::Brick(), {-hw / 2, top + look.roofRise * 0.6f, -hd / 3}, {0.6f, look.roofRise * 0.9f + 0.8f, 0.6f},
              {0.75f, 0.42f, 0.33f});
        k.Box(M::Paint(), {-hw / 2, top + look.roofRise * 1.05f + 0.45f, -hd / 3}, {0.75f, 0.1f, 0.75f}, kIron);
    }
    return made[&look] = k.Build("House");
}

// A fence from the origin to `length` along +x, which PlaceFence relies on when it turns the
// model. Lengths differ from place to place, so nothing is cached.
KitModel ArtKit::Fence(FenceKind kind, float length) {
    KitMesh k;
    switch (kind) {
        case FenceKind::Picket:
            Picket(k, length, kPaleWood);
            break;
        case FenceKind::Wattle: {
            // Stakes every 0.6 m with willow rods woven in and out between them.
            const int stakes = std::max(2, int(length / 0.6f) + 1);
            for (int i = 0; i < stakes; ++i)
                k.Cylinder(M::Paint(), {length * float(i) / float(stakes - 1), 0, 0}, 0.04f, 1.15f, 5, kDarkWood);
            // Each rod is one straight box; the weave is suggested by setting rows in turn 3 cm
            // before and behind the line of stakes.
            for (int r = 0; r < 7; ++r)
                k.Box(M::Wood(), {length / 2, 0.2f + 0.13f * float(r), (r % 2 ? 0.03f : -0.03f)}, {length, 0.1f, 0.05f},
                      Color{0.6f, 0.5f, 0.32f} * (0.9f + 0.1f * float(r % 3)));
            break;
        }
        case FenceKind::Wire: {
            // Posts at most 3 m apart: 7 m gives 3 + 1 = 4 of them, 2.33 m apart.
            const int posts = std::max(2, int(std::ceil(length / 3.0f)) + 1);
            for (int i = 0; i < posts; ++i)
                k.Box(M::Wood(), {length * float(i) / float(posts - 1), 0.65f, 0}, {0.1f, 1.3f, 0.1f}, kDarkWood);
            // The wires are 1.5 cm thick and count as detail, so from afar only the posts remain.
            k.SetDetail(true);
            for (float y : {0.3f, 0.6f, 0.9f, 1.2f}) k.Box(M::Paint(), {length / 2, y, 0.06f}, {length, 0.015f, 0.015f}, kIron);
            k.SetDetail(false);
            break;
        }
    }
    return k.Build("Fence");
}

KitModel ArtKit::Gate(float width) {
    KitMesh k;
    for (float x : {0.0f, width}) k.Box(M::Wood(), {x, 0.75f, 0}, {0.16f, 1.5f, 0.16f}, kDarkWood);
    Picket(k, width, {0.85f, 0.72f, 0.52f});
    // The brace is 1.1 times the width because it is tilted: 1.1 * cos 25 is about 1, so it still
    // spans from post to post.
    k.Box(M::Wood(), {width / 2, 0.65f, 0.08f}, {width * 1.1f, 0.07f, 0.03f}, kPaleWood * 0.8f, {0, 0, 25});
    return k.Build("Gate");
}

KitModel ArtKit::Shed() {
    return Cached("Shed", [] {
        KitMesh k;
        const float w = 3, d = 2.5f, h = 2.2f;
        k.Box(M::Plank(), {0, h / 2, 0}, {w, h, d}, {0.6f, 0.48f, 0.36f});
        // The roof tilts down towards the back, away from the door. Its centre is 0.25 m over the
        // walls so that the lower end still clears their top.
        k.Box(M::Tin(), {0, h + 0.25f, 0}, {w + 0.5f, 0.06f, d + 0.6f}, {0.55f, 0.56f, 0.58f}, {-9, 0, 0});
        k.Box(M::Paint(), {0.6f, 0.95f, d / 2 + 0.03f}, {0.9f, 1.9f, 0.06f}, kDarkWood);
        k.Box(M::Paint(), {0.3f, 1.0f, d / 2 + 0.07f}, {0.05f, 0.12f, 0.05f}, kIron);
        return k.Build("Shed");
    });
}

KitModel ArtKit::Well() {
    return Cached("Well", [] {
        KitMesh k;
        // A square log frame, two posts with a windlass, a little tin roof and a bucket.
        for (int r = 0; r < 4; ++r) {
            float y = 0.12f + 0.22f * float(r);
            for (float s : {-0.55f, 0.55f}) {
                // Cylinders grow along their own y, so a turn of -90 about z lays one along +x
                // from its starting point, here from -0.7 to 0.7.
                k.Cylinder(M::Log(), {-0.7f, y, s}, 0.11f, 1.4f, 6, {0.7f, 0.52f, 0.35f}, {0, 0, -90});
                // The crossing pair lies half a log higher, so the logs interlock at the corners
                // as in a log cabin.
                k.Cylinder(M::Log(), {s, y + 0.11f, -0.7f}, 0.11f, 1.4f, 6, {0.7f, 0.52f, 0.35f}, {90, 0, 0});
            }
        }
        // A dark sheet just under the rim passes for the depth of the shaft; there is no hole
        // below it.
        k.Box(M::Paint(), {0, 0.85f, 0}, {0.9f, 0.05f, 0.9f}, {0.08f, 0.1f, 0.12f});
        for (float x : {-0.6f, 0.6f}) k.Box(M::Wood(), {x, 1.3f, 0}, {0.12f, 1.7f, 0.12f}, kDarkWood);
        k.Cylinder(M::Wood(), {-0.55f, 1.55f, 0}, 0.09f, 1.1f, 8, kPaleWood, {0, 0, -90});
        // At 30 degrees the two slabs meet over the middle, since each is 1 m long and centred
        // 0.42 m out.
        for (float s : {1.0f, -1.0f}) k.Box(M::Tin(), {0, 2.3f, 0.42f * s}, {1.6f, 0.05f, 1.0f}, {0.45f, 0.55f, 0.5f}, {30 * s, 0, 0});
        k.Cylinder(M::Paint(), {0.25f, 0.9f, 0.75f}, 0.14f, 0.3f, 10, {0.55f, 0.58f, 0.62f});
        return k.Build("Well");
    });
}

KitModel ArtKit::Bench() {
    return Cached("Bench", [] {
        KitMesh k;
        for (float z : {-0.12f, 0.05f, 0.22f}) k.Box(M::Wood(), {0, 0.45f, z - 0.05f}, {1.8f, 0.05f, 0.15f}, kPaleWood);
        for (float y : {0.7f, 0.88f}) k.Box(M::Wood(), {0, y, -0.26f}, {1.8f, 0.13f, 0.04f}, kPaleWood);
        for (float x : {-0.75f, 0.75f}) {
            k.Box(M::Paint(), {x, 0.22f, 0}, {0.08f, 0.44f, 0.45f}, kDarkWood);
            k.Box(M::Paint(), {x, 0.68f, -0.28f}, {0.08f, 0.5f, 0.06f}, kDarkWood);
        }
        return k.Build("Bench");
    });
}

KitModel ArtKit::LampPostModel() {
    return Cached("LampPost", [] {
        KitMesh k;
        // A concrete pole with an arm over the road (+z) and a shade; the bulb under it
        // (LampPost::head) belongs to whoever switches the lamp on and off.
        k.Cylinder(M::Plaster(), {0, 0, 0}, 0.11f, kLampHeight, 8, kConcrete);
        k.Box(M::Paint(), {0, kLampHeight - 0.15f, 0.55f}, {0.06f, 0.06f, 1.2f}, kIron, {-8, 0, 0});
        // The shade hangs 1.1 m out on the arm. BuildLampPost puts the head at the same distance
        // and 0.2 m below the shade's rim, so move both together.
        k.Cone(M::Paint(), {0, kLampHeight - 0.42f, 1.1f}, 0.3f, 0.2f, 10, kIron);
        return k.Build("LampPost");
    });
}

KitModel ArtKit::Mailbox() {
    return Cached("Mailbox", [] {
        KitMesh k;
        k.Box(M::Wood(), {0, 0.55f, -0.05f}, {0.08f, 1.1f, 0.08f}, kDarkWood);
        k.Box(M::Paint(), {0, 1.2f, 0}, {0.42f, 0.5f, 0.22f}, {0.15f, 0.35f, 0.7f});
        k.Box(M::Paint(), {0, 1.4f, 0.11f}, {0.26f, 0.03f, 0.02f}, {0.05f, 0.05f, 0.08f});  // the slot
        k.Box(M::Paint(), {0, 1.2f, 0.115f}, {0.16f, 0.1f, 0.01f}, {0.95f, 0.95f, 0.95f});
        return k.Build("Mailbox");
    });
}

KitModel ArtKit::RubbishBin() {
    return Cached("RubbishBin", [] {
        KitMesh k;
        k.Cylinder(M::Paint(), {0, 0, 0}, 0.3f, 0.85f, 12, {0.2f, 0.45f, 0.25f});
        k.Cylinder(M::Paint(), {0, 0.85f, 0}, 0.33f, 0.08f, 12, {0.16f, 0.36f, 0.2f});
        k.Box(M::Paint(), {0, 0.97f, 0}, {0.2f, 0.04f, 0.05f}, kIron);
        return k.Build("RubbishBin");
    });
}

KitModel ArtKit::Dumpster() {
    return Cached("Dumpster", [] {
        KitMesh k;
        const Color green{0.2f, 0.42f, 0.3f};
        k.Box(M::Paint(), {0, 0.75f, 0}, {2.0f, 1.1f, 1.3f}, green);
        k.Box(M::Paint(), {0, 1.35f, -0.05f}, {2.05f, 0.08f, 1.4f}, green * 0.8f, {-6, 0, 0});
        for (float x : {-0.75f, 0.75f})
            for (float z : {-0.5f, 0.5f}) k.Cylinder(M::Paint(), {x - 0.05f, 0.1f, z}, 0.1f, 0.1f, 8, kIron, {0, 0, -90});
        k.Box(M::Paint(), {0, 0.9f, 0.66f}, {1.8f, 0.06f, 0.04f}, kIron);
        return k.Build("Dumpster");
    });
}

KitModel ArtKit::Woodpile() {
    return Cached("Woodpile", [] {
        KitMesh k;
        // Split logs stacked end-out under a board roof; the ends are lighter than the bark.
        // From afar only the roof and its posts are left.
        k.SetDetail(true);
        for (int r = 0; r < 4; ++r)
            for (int i = 0; i < 7 - (r % 2); ++i) {
                // Odd rows hold six logs instead of seven and are shifted by half a spacing, so
                // they lie in the hollows of the row below. That is also why rows rise by 0.3 m
                // and not by a full log's 0.32.
                float x = -0.95f + 0.32f * float(i) + (r % 2 ? 0.16f : 0.0f);
                Color end = kPaleWood * (0.9f + 0.1f * float((i + r) % 3));
                k.Cylinder(M::Wood(), {x, 0.16f + 0.3f * float(r), -0.45f}, 0.16f, 0.9f, 5, end, {90, 0, 0});
            }
        k.SetDetail(false);
        k.Box(M::Plank(), {0, 1.55f, 0}, {2.6f, 0.05f, 1.3f}, {0.55f, 0.45f, 0.35f}, {-8, 0, 0});
        for (float x : {-1.25f, 1.25f}) k.Box(M::Wood(), {x, 0.75f, 0}, {0.1f, 1.5f, 0.1f}, kDarkWood);
        return k.Build("Woodpile");
    });
}

KitModel ArtKit::Stump() {
    return Cached("Stump", [] {
        KitMesh k;
        k.Cylinder(M::Log(), {0, 0, 0}, 0.35f, 0.5f, 10, {0.55f, 0.4f, 0.28f});
        k.Cylinder(M::Wood(), {0, 0.5f, 0}, 0.32f, 0.02f, 10, kPaleWood);
        return k.Build("Stump");
    });
}

KitModel ArtKit::Barrel() {
    return Cached("Barrel", [] {
        KitMesh k;
        k.Cylinder(M::Plank(), {0, 0, 0}, 0.32f, 0.9f, 12, {0.62f, 0.44f, 0.28f});
        // The hoops are 1.5 cm wider in radius than the barrel, otherwise its side would hide
        // them.
        for (float y : {0.12f, 0.45f, 0.76f}) k.Cylinder(M::Paint(), {0, y, 0}, 0.335f, 0.05f, 12, kIron);
        return k.Build("Barrel");
    });
}

KitModel ArtKit::Crate() {
    return Cached("Crate", [] {
        KitMesh k;
        k.Box(M::Wood(), {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}, kPaleWood * 0.9f);
        for (float s : {-1.0f, 1.0f}) {
            k.Box(M::Wood(), {0, 0.3f, 0.31f * s}, {0.62f, 0.08f, 0.02f}, kDarkWood);
            k.Box(M::Wood(), {0.31f * s, 0.3f, 0}, {0.02f, 0.08f, 0.62f}, kDarkWood);
        }
        return k.Build("Crate");
    });
}

// size.x runs along x and size.y along z.
KitModel ArtKit::GardenBedFrame(Vec2 size) {
    KitMesh k;
    const float h = 0.25f;
    for (float s : {-1.0f, 1.0f}) {
        k.Box(M::Wood(), {0, h / 2, s * size.y / 2}, {size.x + 0.08f, h, 0.05f}, kPaleWood);
        k.Box(M::Wood(), {s * size.x / 2, h / 2, 0}, {0.05f, h, size.y}, kPaleWood);
    }
    // The earth is filled to 0.8 of the frame's height, so its surface lies at 0.2 m with 5 cm of
    // board showing above it.
    k.Box(M::Earth(), {0, h * 0.4f, 0}, {size.x - 0.05f, h * 0.8f, size.y - 0.05f}, {0.42f, 0.3f, 0.2f});
    return k.Build("GardenBed");
}

KitModel ArtKit::SeedBag(Color picture) {
    KitMesh k;
    k.Box(M::Paint(), {0, 0, 0}, {0.12f, 0.17f, 0.03f}, {0.93f, 0.88f, 0.75f});
    // The picture band is 2 mm larger than the bag across and in depth, so it stands out by 1 mm
    // on each side and does not flicker against the bag's surface.
    k.Box(M::Paint(), {0, -0.01f, 0}, {0.122f, 0.07f, 0.032f}, picture);
    k.Box(M::Paint(), {0, 0.08f, 0}, {0.124f, 0.015f, 0.034f}, {0.75f, 0.68f, 0.55f});  // the folded top
    return k.Build("SeedBag");
}

KitModel ArtKit::Carrot() {
    return Cached("Carrot", [] {
        KitMesh k;
        k.Add(M::Paint(), *Primitives::Cone(0.025f, 0.16f, 8), Mat4::TRS({0, 0, 0}, Quat::Euler(180, 0, 0), {1, 1, 1}),
              {0.95f, 0.5f, 0.12f});
        // Three thin leaves, tilted by -20, 0 and 20 degrees and turned 60 degrees from one
        // another, make a tuft that shows from any side.
        for (int i = 0; i < 3; ++i)
            k.Box(M::Paint(), {0, 0.11f, 0}, {0.008f, 0.07f, 0.02f}, {0.3f, 0.6f, 0.2f}, {float(i - 1) * 20, float(i) * 60, 0});
        return k.Build("Carrot");
    });
}

KitModel ArtKit::Potato() {
    return Cached("Potato", [] {
        KitMesh k;
        k.Sphere(M::Paint(), {0, 0, 0}, {0.045f, 0.035f, 0.035f}, 8, {0.72f, 0.58f, 0.38f});
        return k.Build("Potato");
    });
}

KitModel ArtKit::Cabbage() {
    return Cached("Cabbage", [] {
        KitMesh k;
        k.Sphere(M::Paint(), {0, 0, 0}, {0.1f, 0.09f, 0.1f}, 10, {0.62f, 0.8f, 0.45f});
        for (int i = 0; i < 4; ++i)  // loose outer leaves
            k.Sphere(M::Paint(), Quat::Euler(0, float(i) * 90, 0) * Vec3{0.06f, -0.02f, 0}, {0.05f, 0.07f, 0.08f}, 6,
                     {0.45f, 0.68f, 0.35f});
        return k.Build("Cabbage");
    });
}

KitModel ArtKit::Tomato() {
    return Cached("Tomato", [] {
        KitMesh k;
        k.Sphere(M::Paint(), {0, 0, 0}, {0.04f, 0.034f, 0.04f}, 10, {0.88f, 0.15f, 0.1f});
        k.Box(M::Paint(), {0, 0.035f, 0}, {0.03f, 0.006f, 0.03f}, {0.25f, 0.5f, 0.2f}, {0, 45, 0});
        return k.Build("Tomato");
    });
}

KitModel ArtKit::ShopFront(const std::string& sign, Color awning, float width) {
    KitMesh k;
    // The counter: a boarded front, a worn top, goods boxes behind it.
    k.Box(M::Plank(), {0, 0.5f, 0}, {width, 1.0f, 0.7f}, {0.7f, 0.52f, 0.36f});
    k.Box(M::Wood(), {0, 1.03f, 0.05f}, {width + 0.1f, 0.06f, 0.85f}, kPaleWood);
    // One box for each whole metre of counter: a width of 4 puts them at -1.5, -0.5, 0.5 and 1.5.
    // A fraction of a metre stays empty at the +x end.
    for (int i = 0; i < int(width); ++i)
        k.Box(M::Wood(), {-width / 2 + 0.5f + float(i), 1.25f, -0.15f}, {0.45f, 0.38f, 0.35f}, kPaleWood * (0.8f + 0.1f * float(i % 3)));
    // Posts and a striped awning sloping towards the customer.
    for (float x : {-width / 2, width / 2}) k.Box(M::Paint(), {x, 1.4f, 0.55f}, {0.1f, 2.8f, 0.1f}, kDarkWood);
    // Stripes of about half a metre, at least four. A width of 4 gives 8, and as the awning sticks
    // out 0.2 m past each end, each is 4.4 / 8 = 0.55 m wide.
    const int stripes = std::max(4, int(width / 0.5f));
    for (int i = 0; i < stripes; ++i) {
        float x = -width / 2 - 0.2f + (width + 0.4f) * (float(i) + 0.5f) / float(stripes);
        Color c = i % 2 ? Color{0.96f, 0.95f, 0.9f} : awning;
        k.Box(M::Paint(), {x, 2.75f, 0.45f}, {(width + 0.4f) / float(stripes), 0.04f, 1.5f}, c, {18, 0, 0});
        // The valance hangs from the awning's front edge, which the 18 degree tilt brings to about
        // 2.52 m up and 1.16 m out; a new tilt or depth means moving it too.
        k.Box(M::Paint(), {x, 2.42f, 1.18f}, {(width + 0.4f) / float(stripes), 0.22f, 0.03f}, c);  // the valance
    }
    // The sign board above the awning: a frame and the shop's name.
    const Vec2 board{std::min(width, 4.0f), 0.75f};
    const float y = 3.45f;
    k.Box(M::Paint(), {0, y, -0.02f}, {board.x + 0.14f, board.y + 0.14f, 0.06f}, {0.95f, 0.95f, 0.92f});
    k.Quad(M::Sign(sign, {0.12f, 0.3f, 0.55f}, {1, 1, 1}, board.x / board.y), {-board.x / 2, y - board.y / 2, 0.02f},
           {board.x / 2, y - board.y / 2, 0.02f}, {board.x / 2, y + board.y / 2, 0.02f}, {-board.x / 2, y + board.y / 2, 0.02f},
           Color::White(), true);
    for (float x : {-board.x / 3, board.x / 3}) k.Box(M::Paint(), {x, 3.0f, 0.0f}, {0.06f, 0.3f, 0.06f}, kIron);
    return k.Build("ShopFront");
}

KitModel ArtKit::SignBoard(const std::string& text, Vec2 size, Color board, Color ink, float height) {
    KitMesh k;
    // `height` is the board's lower edge above the ground; y is its centre.
    const float y = height + size.y / 2;
    // The posts go into the ground by a quarter of the board's height, which hides their feet on
    // slightly uneven ground. For height 1.2 and size.y 0.8, y is 1.6 and they run from -0.2 to
    // 2.0 m.
    for (float x : {-size.x / 2 + 0.1f, size.x / 2 - 0.1f}) k.Box(M::Wood(), {x, y / 2 + 0.1f, -0.06f}, {0.1f, y + size.y / 2 + 0.2f, 0.1f}, kDarkWood);
    k.Box(M::Wood(), {0, y, -0.02f}, {size.x + 0.12f, size.y + 0.12f, 0.05f}, kDarkWood);
    k.Quad(M::Sign(text, board, ink, size.x / size.y), {-size.x / 2, y - size.y / 2, 0.01f}, {size.x / 2, y - size.y / 2, 0.01f},
           {size.x / 2, y + size.y / 2, 0.01f}, {-size.x / 2, y + size.y / 2, 0.01f}, Color::White(), true);
    // A little roof keeps the rain off it.
    k.Box(M::Plank(), {0, y + size.y / 2 + 0.12f, 0.02f}, {size.x + 0.4f, 0.05f, 0.35f}, kDarkWood, {-10, 0, 0});
    return k.Build("SignBoard");
}

Object& ArtKit::Place(const SceneNode& parent, std::string name, const KitModel& model, Vec3 position, float yaw, bool solid) {
    return PlaceNode(parent, std::move(name), model, position, yaw, solid).Obj();
}

Object& ArtKit::PlaceHouse(const SceneNode& parent, std::string name, Vec3 position, float yaw, const HouseLook& look) {
    // Placed as not solid, because a box round the whole mesh would also take in the porch, the
    // steps and the roof's overhang.
    Object& house = Place(parent, std::move(name), House(look), position, yaw, false);
    // Solid walls and roof; the porch and steps stay walkable.
    auto& walls = house.AddComponent<BoxCollider>();
    // One box from the ground to the ridge over the walls' outline, 0.5 + 2.8 + 2.2 = 5.5 m high
    // for the first look.
    const float height = kPlinth + look.size.y + look.roofRise;
    walls.center = {0, height / 2, 0};
    walls.size = {look.size.x, height, look.size.z};
    return house;
}

Object& ArtKit::PlaceFence(const SceneNode& parent, std::string name, FenceKind kind, Vec3 from, Vec3 to) {
    // Only the distance on the ground counts: the fence stands level at from.y, whatever the
    // height of `to`.
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // A positive yaw turns +x towards -z, hence the minus. From the origin to (0, 0, 5) the angle
    // is 90, the yaw -90, and the fence runs along +z.
    const float yaw = -std::atan2(dz, dx) / kDeg2Rad;  // the model runs along +x
    return Place(parent, std::move(name), Fence(kind, length), from, yaw, true);
}

LampPost ArtKit::BuildLampPost(const SceneNode& parent, std::string name, Vec3 position, float yaw) {
    SceneNode post = PlaceNode(parent, std::move(name), LampPostModel(), position, yaw, false);
    auto& pole = post.Add<BoxCollider>();
    // Only the pole is solid, so nothing bumps into the arm or the shade above the road.
    pole.center = {0, kLampHeight / 2, 0};
    pole.size = {0.25f, kLampHeight, 0.25f};
    SceneNode head = post.Child("LampHead");
    head.At({0, kLampHeight - 0.62f, 1.1f});  // just under the shade, so a bulb there shows from the street
    // The head is a child of the post, so it follows the post's position and yaw. Both pointers
    // refer to objects in the scene.
    return {&post.Obj(), &head.Obj()};
}

Object& ArtKit::BuildShopFront(const SceneNode& parent, std::string name, Vec3 position, float yaw, const std::string& sign,
                               Color awning, float width) {
    Object& shop = Place(parent, std::move(name), ShopFront(sign, awning, width), position, yaw, false);
    auto& counter = shop.AddComponent<BoxCollider>();
    // Only the counter blocks the way. A customer can step under the awning, whose posts have no
    // collider.
    counter.center = {0, 0.55f, 0};
    counter.size = {width, 1.1f, 0.8f};
    return shop;
}

}  // namespace kh
