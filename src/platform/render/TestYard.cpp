/*
 * Builds two ready-made scenes into a given world: a village of 300 houses and 5,000 props, and a
 * small yard lit by a time slider. In both, heights and trees go into a TerrainData, a Terrain
 * shows it, and that terrain is sampled to stand objects on the ground, so it must exist before
 * they are placed. Scatter comes from formulas on the loop index, not from random numbers. The
 * mesh helpers bake colour into vertices, which lets many objects share a few materials. In the
 * yard, YardClock reads the slider at each update and sets lights, sky, fog and label from it.
 */
#include "platform/render/TestYard.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/util/Noise.h"

namespace kh {

namespace {

constexpr float kYardSize = 200;
// Half of kYardSize in x and z, so change the two together. The y of 0 is a placeholder: the
// yard's real height is sampled from the terrain.
constexpr Vec3 kYardCentre{100, 0, 100};

// Day and night for the yard: the slider gives the hour; the sun, moon, sky, fog,
// ambient light and the lamp follow it, and the clouds drift.
class YardClock : public Component {
public:
    KH_COMPONENT(YardClock)

    Handle<Slider> slider;
    // Update tests each handle and the sky before using it, so a scene may leave some of them
    // unset.
    Handle<Light> sun;
    Handle<Light> moon;
    Handle<Object> lamp;
    Handle<Text> clockLabel;
    std::shared_ptr<Material> sky;
    // Hours as a fraction, 14.5 being half past two. Update overwrites it when a slider is bound;
    // without one it keeps the value set here.
    float hour = 14;
    float cloudSpeed = 2;  // degrees per second

    // Derives the whole look from one angle, the sun's pitch, so that the parts cannot drift out
    // of step with each other. Apart from the cloud rotation, which accumulates, the results
    // depend only on the hour, and the slider may jump either way.
    void Update() override {
        if (slider) hour = slider->Value();
        // The sun takes 12 hours for 180 degrees: 6:00 gives 0, noon 90, 18:00 gives 180. Hours
        // before 6 give a negative pitch.
        float pitch = (hour - 6) / 12 * 180;
        // The sine is the sun's height above the horizon; clamping makes it 0 through the night.
        // At 14:00 the pitch is 120 and light is about 0.87.
        float light = Clamp01(std::sin(pitch * kDeg2Rad));
        // Strongest with the sun at the horizon, and gone once the sine reaches a third, about
        // 19.5 degrees or 1.3 hours away. At 7:00 the sine is 0.26, so dusk is about 0.22.
        float dusk = Clamp01(1 - std::fabs(std::sin(pitch * kDeg2Rad)) * 3) * (light > 0 || hour < 12 ? 1.0f : 0.0f);
        Color day{0.5f, 0.5f, 0.5f, 1}, night{0.06f, 0.07f, 0.13f, 1}, sunset{0.62f, 0.42f, 0.3f, 1};
        // The square root brightens the sky early in the morning: light 0.25 already gives half of
        // the day colour. Sunset is mixed in last and at no more than 0.7, so some of the sky's
        // own tint remains.
        Color tint = Color::Lerp(Color::Lerp(night, day, std::sqrt(light)), sunset, dusk * 0.7f);
        if (sun) {
            sun->GetObject().SetRotation(Quat::Euler(pitch, -35, 0));
            sun->intensity = light * 1.1f;
            sun->color = Color::Lerp({1, 0.98f, 0.92f, 1}, {1, 0.6f, 0.35f, 1}, dusk);
        }
        if (moon) {
            // Half a turn from the sun, so the moon rises as the sun sets. Its strength follows
            // its own height but stops at 0.15, which keeps nights dim.
            moon->GetObject().SetRotation(Quat::Euler(pitch + 180, -35, 0));
            moon->intensity = std::min(0.15f, Clamp01(std::sin((pitch + 180) * kDeg2Rad)));
        }
        if (sky) {
            sky->SetColor("_Tint", tint);
            // The rotation is read back from the material and advanced by frame time, so the drift
            // does not depend on the frame rate. The remainder keeps it below a full turn instead
            // of growing for as long as the scene runs.
            float r = std::fmod(sky->GetFloat("_Rotation") + cloudSpeed * GetWorld().DeltaTime(), 360.0f);
            sky->SetFloat("_Rotation", r);
        }
        Color fog = Color::Lerp(night, {0.72f, 0.78f, 0.85f, 1}, std::sqrt(light));
        RenderSettings::SetFogColor(Color::Lerp(fog, sunset, dusk * 0.5f));
        Color ambient = Color::Lerp({0.05f, 0.06f, 0.1f, 1}, {0.42f, 0.45f, 0.5f, 1}, std::sqrt(light));
        RenderSettings::SetAmbientLight(ambient);
        // Reflections follow the brightness of the ambient light, weighted towards green as the
        // eye is. Full day gives about 0.73 and deep night about 0.19, so shiny surfaces do not
        // mirror a bright sky in the dark.
        RenderSettings::SetReflectionIntensity(0.1f + 1.4f * Clamp01(0.299f * ambient.r + 0.587f * ambient.g + 0.114f * ambient.b));
        if (lamp) lamp->SetActive(hour < 7 || hour > 20);
        if (clockLabel) {
            // The slider's top end of 24 wraps to 00:00. Minutes are cut, not rounded, so they
            // cannot reach 60: 14.75 shows as 14:45.
            int h = int(hour) % 24, m = int((hour - std::floor(hour)) * 60);
            char text[64];
            std::snprintf(text, sizeof text, "Время суток: %02d:%02d", h, m);
            clockLabel->text = text;
        }
    }
};

Mat4 At(Vec3 p, Vec3 euler = {}, Vec3 s = {1, 1, 1}) { return Mat4::TRS(p, Quat::Euler(euler), s); }

// Merges a whole house into one mesh with its origin on the ground at the centre and its door
// towards -z. Heights stack: the footing ends at 0.5, where the walls start, and the walls end at
// 3.7, where the gables start. Changing one means moving the parts above it, and HouseFarMesh too.
std::shared_ptr<Mesh> HouseMesh(Color walls, Color roof) {
    MeshBuilder b;
    auto box = [&](Vec3 size, Vec3 p, Color c, Vec3 e = {}) { b.Add(*Primitives::Box(size), At(p, e), c); };
    box({8, 0.5f, 6}, {0, 0.25f, 0}, {0.55f, 0.52f, 0.5f, 1});  // footing
    box({7.6f, 3.2f, 5.6f}, {0, 2.1f, 0}, walls);
    // Gable roof: two slabs meeting over the ridge, closed by a triangle at each end.
    box({8.6f, 0.2f, 3.6f}, {0, 4.45f, -1.45f}, roof, {-33, 0, 0});
    // A slab 3.6 deep tilted by 33 degrees spans about 3.02 in z and 1.96 in height. It therefore
    // runs from the ridge near 5.43 to z = 2.96, a little beyond the wall at 2.8, which makes the
    // eaves.
    box({8.6f, 0.2f, 3.6f}, {0, 4.45f, 1.45f}, roof, {33, 0, 0});
    for (float x : {-3.8f, 3.8f}) {
        uint32_t c = PackColor(walls);
        Vec3 n{x > 0 ? 1.0f : -1.0f, 0, 0};
        uint32_t a = b.AddVertex({{x, 3.7f, -2.8f}, n, {0, 0}, c});
        uint32_t d = b.AddVertex({{x, 3.7f, 2.8f}, n, {1, 0}, c});
        uint32_t top = b.AddVertex({{x, 5.45f, 0}, n, {0.5f, 1}, c});
        // Both ends pass their corners in the same order although their normals point opposite
        // ways, so the winding is left to AddFacingTriangle.
        b.AddFacingTriangle(a, d, top);
    }
    // Spans 4.2 to 5.8: the foot is hidden under the roof slab and the top clears the ridge.
    box({0.7f, 1.6f, 0.7f}, {2.2f, 5, 1}, {0.5f, 0.25f, 0.2f, 1});  // chimney
    box({1.1f, 2.1f, 0.12f}, {0, 1.55f, -2.84f}, {0.35f, 0.22f, 0.12f, 1});  // door
    // A light frame with a smaller pane over it. The pane's face is at -2.94 and the frame's at
    // -2.91; in a shared plane the two would flicker.
    for (float x : {-2.4f, 2.4f}) {
        box({1.3f, 1.2f, 0.1f}, {x, 2.3f, -2.86f}, {0.95f, 0.95f, 0.9f, 1});
        box({1.05f, 0.95f, 0.12f}, {x, 2.3f, -2.88f}, {0.45f, 0.6f, 0.75f, 1});
    }
    box({2, 0.15f, 1.2f}, {0, 0.55f, -3.4f}, {0.5f, 0.35f, 0.2f, 1});  // porch
    return b.Build("House");
}

// What a house looks like from far away: walls, roof and chimney only.
std::shared_ptr<Mesh> HouseFarMesh(Color walls, Color roof) {
    MeshBuilder b;
    // One box from 0 to 3.7 replaces footing and walls. The roof slabs and gables repeat the
    // numbers in HouseMesh, so the outline stays put when the meshes are swapped; keep the two in
    // step.
    b.Add(*Primitives::Box({7.6f, 3.7f, 5.6f}), At({0, 1.85f, 0}), walls);
    b.Add(*Primitives::Box({8.6f, 0.2f, 3.6f}), At({0, 4.45f, -1.45f}, {-33, 0, 0}), roof);
    b.Add(*Primitives::Box({8.6f, 0.2f, 3.6f}), At({0, 4.45f, 1.45f}, {33, 0, 0}), roof);
    for (float x : {-3.8f, 3.8f}) {
        uint32_t c = PackColor(walls);
        Vec3 n{x > 0 ? 1.0f : -1.0f, 0, 0};
        uint32_t a = b.AddVertex({{x, 3.7f, -2.8f}, n, {0, 0}, c});
        uint32_t d = b.AddVertex({{x, 3.7f, 2.8f}, n, {1, 0}, c});
        uint32_t top = b.AddVertex({{x, 5.45f, 0}, n, {0.5f, 1}, c});
        b.AddFacingTriangle(a, d, top);
    }
    return b.Build("HouseFar");
}

// Starts at the first post and runs along +x, rather than being centred, so a fence is placed by
// its end. Posts stand 2 apart with one extra to close the run: length 4 gives 3 posts, 24 gives
// 13. An even whole length puts the last post exactly at the end.
std::shared_ptr<Mesh> FenceMesh(float length) {
    MeshBuilder b;
    int posts = int(length / 2) + 1;
    Color wood{0.55f, 0.4f, 0.25f, 1};
    for (int i = 0; i < posts; ++i) b.Add(*Primitives::Box({0.15f, 1.3f, 0.15f}), At({float(i) * 2, 0.65f, 0}), wood);
    // Rails reach from z = 0.055 to 0.105 while the posts end at 0.075, so they bite into the
    // posts and still stand out in front.
    for (float y : {0.45f, 1.0f}) b.Add(*Primitives::Box({length, 0.1f, 0.05f}), At({length / 2, y, 0.08f}), wood * 1.1f);
    return b.Build("Fence");
}

std::shared_ptr<Mesh> CarMesh() {
    MeshBuilder b;
    Color body{0.15f, 0.35f, 0.6f, 1};
    b.Add(*Primitives::Box({1.8f, 0.7f, 4}), At({0, 0.75f, 0}), body);
    b.Add(*Primitives::Box({1.6f, 0.6f, 2}), At({0, 1.4f, -0.2f}), body * 0.9f);
    b.Add(*Primitives::Box({1.5f, 0.45f, 0.05f}), At({0, 1.4f, 0.81f}), {0.5f, 0.65f, 0.75f, 1});
    // The cylinder stands upright by default; the quarter turn about z lays its axis across the
    // car. The centre height equals the radius, 0.38, so the wheels touch the ground.
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f}) b.Add(*Primitives::Cylinder(0.38f, 0.3f, 16), At({x, 0.38f, z}, {0, 0, 90}), {0.1f, 0.1f, 0.1f, 1});
    return b.Build("Car");
}

std::shared_ptr<Mesh> VillagerMesh() {
    MeshBuilder b;
    b.Add(*Primitives::Capsule(0.3f, 1.3f, 16), At({0, 0.85f, 0}), {0.6f, 0.2f, 0.2f, 1});
    b.Add(*Primitives::Sphere(0.2f, 16, 10), At({0, 1.68f, 0}), {0.95f, 0.78f, 0.65f, 1});
    b.Add(*Primitives::Cone(0.26f, 0.3f, 16), At({0, 1.92f, 0}), {0.3f, 0.25f, 0.2f, 1});
    return b.Build("Villager");
}

std::shared_ptr<Mesh> SpruceMesh() {
    MeshBuilder b;
    b.Add(*Primitives::Cylinder(0.18f, 1.6f, 8), At({0, 0.8f, 0}), {0.4f, 0.28f, 0.18f, 1});
    // Three tiers with radii 1.6, 1.2 and 0.8. Each is 2.4 tall but only 1.3 above the last, so
    // they overlap and leave no gaps.
    for (int i = 0; i < 3; ++i)
        b.Add(*Primitives::Cone(1.6f - 0.4f * float(i), 2.4f, 10), At({0, 2.2f + 1.3f * float(i), 0}), {0.16f, 0.36f, 0.2f, 1});
    return b.Build("Spruce");
}

// Far stand-ins: the same silhouettes from a handful of triangles.
std::shared_ptr<Mesh> SpruceFarMesh() {
    MeshBuilder b;
    b.Add(*Primitives::Cone(1.7f, 5.6f, 4), At({0, 3.6f, 0}), {0.16f, 0.36f, 0.2f, 1});
    return b.Build("SpruceFar");
}

std::shared_ptr<Mesh> BirchFarMesh() {
    MeshBuilder b;
    // Same centre, radius and stretch as the crown in BirchMesh, only coarser, so the crown does
    // not jump at the switch. The trunk is left out.
    b.Add(*Primitives::Sphere(1.5f, 4, 2), At({0, 3.9f, 0}, {}, {1, 1.3f, 1}), {0.35f, 0.55f, 0.22f, 1});
    return b.Build("BirchFar");
}

std::shared_ptr<Mesh> BirchMesh() {
    MeshBuilder b;
    b.Add(*Primitives::Cylinder(0.14f, 3.2f, 8), At({0, 1.6f, 0}), {0.92f, 0.9f, 0.85f, 1});
    b.Add(*Primitives::Sphere(1.5f, 10, 7), At({0, 3.9f, 0}, {}, {1, 1.3f, 1}), {0.35f, 0.55f, 0.22f, 1});
    return b.Build("Birch");
}

// The order is a contract: the scene builders store 0 for spruce and 1 for birch in
// prototypeIndex. Both kinds share one material because their colours are in the vertices.
std::vector<TreePrototype> TreePrototypes() {
    auto material = Material::Create("Tree", "Mobile/Diffuse");
    return {{SpruceMesh(), material, SpruceFarMesh(), 60}, {BirchMesh(), material, BirchFarMesh(), 60}};
}

// The position is in world space even with a parent, so callers add the parent's position
// themselves. The returned object lets them adjust it further, such as its scale or far mesh.
Object& Place(World& world, const char* name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
              Vec3 p, float yaw = 0, Object* parent = nullptr) {
    Object& o = world.CreateObject(name, parent);
    o.SetPosition(p);
    o.SetRotation(Quat::Euler(0, yaw, 0));
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

std::shared_ptr<Mesh> BarrelMesh() {
    MeshBuilder b;
    b.Add(*Primitives::Cylinder(0.35f, 0.9f, 12), At({0, 0.45f, 0}), {0.5f, 0.33f, 0.2f, 1});
    // The hoops are 0.02 wider in radius than the barrel, so they show as raised bands.
    for (float y : {0.15f, 0.75f}) b.Add(*Primitives::Cylinder(0.37f, 0.06f, 12), At({0, y, 0}), {0.3f, 0.3f, 0.32f, 1});
    return b.Build("Barrel");
}

// Heights for rolling ground that is flat near `flatCentre` (0..1) within `flatRadius`.
std::vector<float> RollingHeights(int res, float frequency, float flatRadius) {
    // The result is row-major with z rows of x samples, as TerrainData expects, and res must equal
    // its resolution or the rows would shift. It must also be at least 2, since positions divide
    // by res - 1.
    std::vector<float> heights(size_t(res) * size_t(res));
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            float u = float(x) / float(res - 1), v = float(z) / float(res - 1);
            float d = Distance({u, 0, v}, {0.5f, 0, 0.5f});
            float hills = Noise::Perlin(u * frequency, v * frequency) * 0.6f +
                          Noise::Perlin(u * frequency * 2.5f, v * frequency * 2.5f) * 0.15f;
            // 0 inside the flat radius, rising to 1 over the next 0.2. With a radius of 0.12, a
            // point at distance 0.22 gets half of the hills.
            float flat = Clamp01((d - flatRadius) / 0.2f);
            // Flat ground sits at 0.1, leaving room for dips below it. Deep hollows can come out
            // negative, -0.215 where hills is 0, and SetHeights then cuts them to 0.
            heights[size_t(z) * size_t(res) + size_t(x)] = 0.1f + (hills - 0.35f) * flat * 0.9f;
        }
    return heights;
}

// Sky, fog and sun are set through static calls, not on the world object. Neither light is turned
// here: the caller has to aim them, or leave that to a YardClock.
void AddSkyAndSun(World& world, Light*& sunOut, Light*& moonOut, std::shared_ptr<Material>& skyOut) {
    skyOut = Material::Create("Sky", "Skybox/Procedural");
    RenderSettings::SetSkybox(skyOut);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogDensity(0.006f);
    LightmapSettings::SetLightmaps({std::make_shared<LightmapData>()});
    Light& sun = world.CreateObject("Sun").AddComponent<Light>(LightType::Directional);
    sun.shadows = LightShadows::Soft;
    RenderSettings::SetSun(&sun);
    Light& moon = world.CreateObject("Moon").AddComponent<Light>(LightType::Directional);
    moon.color = {0.6f, 0.7f, 1, 1};
    sunOut = &sun;
    moonOut = &moon;
}

}  // namespace

void BuildTestVillage(World& world) {
    const int res = 257;
    const float size = 500;
    auto data = std::make_shared<TerrainData>(res, Vec3{size, 30, size});
    data->SetHeights(RollingHeights(res, 6, 0.3f));
    // Assigning the prototypes does not raise the data's version. The SetTreeInstances call below
    // does, and the terrain is attached only after that.
    data->treePrototypes = TreePrototypes();
    std::vector<TreeInstance> trees;
    for (int i = 0; i < 1500; ++i) {
        // 2.399 radians is the golden angle, which spreads trees round the ring without visible
        // rows. The radius stays within 0.3 to 0.49, outside the flat centre and inside the 0..1
        // range of the terrain. Tree 1 has radius 0.417 and lands near (0.19, 0.78).
        float a = float(i) * 2.399f, r = 0.3f + 0.19f * std::fmod(float(i) * 0.618f, 1.0f);
        TreeInstance t;
        t.position = {0.5f + std::cos(a) * r, 0, 0.5f + std::sin(a) * r};
        t.prototypeIndex = i % 3 == 0 ? 1 : 0;
        t.heightScale = t.widthScale = 0.8f + 0.5f * std::fmod(float(i) * 0.37f, 1.0f);
        t.rotation = float(i * 47 % 360);
        trees.push_back(t);
    }
    data->SetTreeInstances(std::move(trees));
    Terrain& terrain = world.CreateObject("Terrain").AddComponent<Terrain>(data);
    terrain.detailObjectDensity = 0.3f;
    terrain.detailObjectDistance = 60;

    Light *sun = nullptr, *moon = nullptr;
    std::shared_ptr<Material> sky;
    AddSkyAndSun(world, sun, moon, sky);
    // No clock runs in this scene, so the sun gets a fixed daytime angle and the moon is put out.
    sun->GetObject().SetRotation(Quat::Euler(50, -35, 0));
    moon->intensity = 0;

    // 300 houses in four looks along a grid of streets around the centre.
    auto houseMaterial = Material::Create("House", "Mobile/Bumped Diffuse");
    houseMaterial->SetMainTexture(Texture::Stripes(64, 8, {1, 1, 1, 1}, {0.7f, 0.7f, 0.7f, 1}), {0.6f, 0.6f}, true);
    const Color looks[4][2] = {{{0.85f, 0.7f, 0.5f, 1}, {0.55f, 0.2f, 0.15f, 1}},
                               {{0.6f, 0.45f, 0.3f, 1}, {0.35f, 0.38f, 0.4f, 1}},
                               {{0.8f, 0.8f, 0.75f, 1}, {0.25f, 0.4f, 0.25f, 1}},
                               {{0.7f, 0.55f, 0.38f, 1}, {0.4f, 0.3f, 0.5f, 1}}};
    std::shared_ptr<const Mesh> houses[4], farHouses[4];
    // The four looks differ only in colours baked into the meshes, so a single material serves
    // them all and houses of one look can be drawn together.
    for (int i = 0; i < 4; ++i) {
        houses[i] = HouseMesh(looks[i][0], looks[i][1]);
        farHouses[i] = HouseFarMesh(looks[i][0], looks[i][1]);
    }
    Object& village = world.CreateObject("Village");
    int placed = 0;
    // 20 rows of 15 make exactly 300, so the placed checks cut something off only if the grid
    // grows.
    for (int row = 0; row < 20 && placed < 300; ++row)
        for (int col = 0; col < 15 && placed < 300; ++col, ++placed) {
            float x = 90 + float(col) * 22 + (row % 2 ? 6.0f : 0.0f), z = 40 + float(row) * 21;
            // Odd rows are shifted by 6 to break up the lines. Sinking the house by 0.2 hides the
            // gap that sloping ground would leave under its footing.
            Vec3 p{x, terrain.SampleHeight({x, 0, z}) - 0.2f, z};
            Object& house = Place(world, "House", houses[placed % 4], houseMaterial, p, float((row * 7 + col * 13) % 4) * 90, &village);
            house.GetComponent<MeshRenderer>()->farMesh = farHouses[placed % 4];
        }

    // 5,000 props between the houses: crates, barrels, stones, hay and fence pieces.
    auto wood = Material::Create("Wood", "Mobile/Diffuse", {0.7f, 0.5f, 0.3f, 1});
    auto stone = Material::Create("Stone", "Mobile/Diffuse", {0.55f, 0.55f, 0.52f, 1});
    auto hay = Material::Create("Hay", "Mobile/Diffuse", {0.85f, 0.75f, 0.35f, 1});
    struct Prop {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    // Low-poly, as props on a phone should be.
    Prop props[5] = {{Primitives::Box({0.8f, 0.8f, 0.8f}), wood},
                     {Primitives::Cylinder(0.35f, 0.9f, 8), wood},
                     {Primitives::Sphere(0.45f, 6, 3), stone},
                     {Primitives::Cylinder(0.6f, 1.1f, 8), hay},
                     {FenceMesh(4), wood}};
    Object& clutter = world.CreateObject("Props");
    for (int i = 0; i < 5000; ++i) {
        // Fractions of multiples of these two steps cover the area evenly without clumps, the same
        // in each run. The next line maps them to x 70..430 and z 25..475, inside the 500-wide
        // terrain.
        float u = std::fmod(float(i) * 0.7548777f, 1.0f), v = std::fmod(float(i) * 0.5698403f, 1.0f);
        float x = 70 + u * 360, z = 25 + v * 450;
        const Prop& prop = props[i % 5];
        // Half the height for shapes centred on their origin: crate 0.4, barrel 0.45, hay 0.55.
        // Stones get 0 and sit half buried, and the fence already starts at its base. The indices
        // follow the order of props.
        float lift = i % 5 == 0 ? 0.4f : (i % 5 == 1 ? 0.45f : (i % 5 == 3 ? 0.55f : 0.0f));
        Vec3 p{x, terrain.SampleHeight({x, 0, z}) + lift, z};
        Place(world, "Prop", prop.mesh, prop.material, p, float(i * 37 % 360), &clutter);
    }

    // Street lamps (their lights are the objects named "LampLight").
    auto glow = Material::Create("Lamp glass", "Standard", {1, 0.95f, 0.8f, 1});
    glow->EnableKeyword("_EMISSION");
    glow->SetColor("_EmissionColor", {1, 0.92156863f, 0.015686275f, 1});
    auto pole = Material::Create("Pole", "Mobile/Diffuse", {0.3f, 0.3f, 0.3f, 1});
    for (int i = 0; i < 40; ++i) {
        // Eight lamps to a row and five rows. The pole is 4 tall and centred, hence the 2 added to
        // the ground height below.
        float x = 100 + float(i % 8) * 40, z = 50 + float(i / 8) * 85;
        Object& post = Place(world, "LampPost", Primitives::Cylinder(0.08f, 4, 8), pole,
                             {x, terrain.SampleHeight({x, 0, z}) + 2, z}, 0, &village);
        Place(world, "LampHead", Primitives::Sphere(0.3f, 12, 8), glow, post.Position() + Vec3{0, 2.1f, 0}, 0, &post);
        Object& bulb = world.CreateObject("LampLight", &post);
        bulb.SetLocalPosition({0, 2, 0});
        Light& l = bulb.AddComponent<Light>(LightType::Point);
        l.color = {1, 0.85f, 0.55f, 1};
        l.range = 12;
        bulb.SetActive(false);  // daytime: the lamps are out, as the game keeps them
    }

    Object& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    Vec3 at{150, 0, 30};
    // SampleHeight ignores the y of the point it is given, so at can leave it 0; the eye is then
    // 1.8 above the ground.
    eye.SetPosition({at.x, terrain.SampleHeight(at) + 1.8f, at.z});
    eye.SetRotation(Quat::Euler(4, 25, 0));
    eye.AddComponent<Camera>().farClipPlane = 400;
}

void BuildTestYard(World& world) {
    // Ground: rolling hills around a flat yard.
    const int res = 129;
    auto data = std::make_shared<TerrainData>(res, Vec3{kYardSize, 20, kYardSize});
    // The flat radius of 0.12 is 24 units on this ground, and flat ground lies at 0.1 of 20, so
    // yardY comes out at about 2.
    data->SetHeights(RollingHeights(res, 5.3f, 0.12f));
    data->treePrototypes = TreePrototypes();
    std::vector<TreeInstance> trees;
    for (int i = 0; i < 160; ++i) {
        // The ring starts at 0.22, or 44 units from the centre, which keeps trees out of the flat
        // yard.
        float a = float(i) * 2.399f, r = 0.22f + 0.26f * std::fmod(float(i) * 0.618f, 1.0f);
        TreeInstance t;
        t.position = {0.5f + std::cos(a) * r, 0, 0.5f + std::sin(a) * r};
        t.prototypeIndex = i % 3 == 0 ? 1 : 0;
        t.heightScale = 0.8f + 0.5f * std::fmod(float(i) * 0.37f, 1.0f);
        t.widthScale = t.heightScale;
        t.rotation = float(i * 47 % 360);
        t.color = Color::Lerp({0.85f, 0.9f, 0.85f, 1}, {1.1f, 1.05f, 0.95f, 1}, std::fmod(float(i) * 0.73f, 1.0f));
        trees.push_back(t);
    }
    data->SetTreeInstances(std::move(trees));
    Object& ground = world.CreateObject("Terrain");
    Terrain& terrain = ground.AddComponent<Terrain>(data);
    terrain.detailObjectDensity = 0.6f;
    terrain.detailObjectDistance = 60;
    float yardY = terrain.SampleHeight(kYardCentre);

    Light *sun = nullptr, *moon = nullptr;
    std::shared_ptr<Material> sky;
    AddSkyAndSun(world, sun, moon, sky);

    // Buildings and props.
    auto houseMaterial = Material::Create("House", "Mobile/Bumped Diffuse");
    houseMaterial->SetMainTexture(Texture::Stripes(64, 8, {1, 1, 1, 1}, {0.7f, 0.7f, 0.7f, 1}), {0.6f, 0.6f}, true);
    auto plain = Material::Create("Props", "Mobile/Diffuse");
    // The car needs this shader for its highlights; the other lit ones are diffuse only.
    auto shiny = Material::Create("Car paint", "Standard");
    shiny->SetFloat("_Glossiness", 0.8f);
    Object& yard = world.CreateObject("Yard");
    // Must come before the Place calls below, which read yard.Position() to work out their world
    // positions.
    yard.SetPosition({kYardCentre.x, yardY, kYardCentre.z});
    Place(world, "House", HouseMesh({0.85f, 0.7f, 0.5f, 1}, {0.55f, 0.2f, 0.15f, 1}), houseMaterial, yard.Position() + Vec3{-9, 0, 12}, 0, &yard);
    Place(world, "Barn", HouseMesh({0.6f, 0.45f, 0.3f, 1}, {0.35f, 0.38f, 0.4f, 1}), houseMaterial, yard.Position() + Vec3{10, 0, 14}, -20, &yard);
    Place(world, "Bathhouse", HouseMesh({0.7f, 0.55f, 0.38f, 1}, {0.25f, 0.4f, 0.25f, 1}), houseMaterial, yard.Position() + Vec3{16, 0, -4}, -80, &yard)
        .SetLocalScale({0.6f, 0.7f, 0.6f});
    auto fence = FenceMesh(24);
    Place(world, "FenceLeft", fence, plain, yard.Position() + Vec3{-14, 0, -6}, -90, &yard);
    Place(world, "FenceBack", fence, plain, yard.Position() + Vec3{-14, 0, 22}, 0, &yard);
    Place(world, "Car", CarMesh(), shiny, yard.Position() + Vec3{4, 0, 2}, 25, &yard);
    Place(world, "Villager", VillagerMesh(), plain, yard.Position() + Vec3{-3, 0, 3}, 160, &yard);
    auto wood = Material::Create("Wood", "Mobile/Diffuse", {0.7f, 0.5f, 0.3f, 1});
    // Two layers of three. Steps of 0.85 leave a 0.05 gap between crates, and 0.8 sets the upper
    // layer right on the lower: crate 4 is at x -5.65, y 1.2.
    for (int i = 0; i < 6; ++i)
        Place(world, "Crate", Primitives::Box({0.8f, 0.8f, 0.8f}), wood,
              yard.Position() + Vec3{-6.5f + float(i % 3) * 0.85f, 0.4f + float(i / 3) * 0.8f, 5}, 0, &yard);
    auto barrel = BarrelMesh();
    for (int i = 0; i < 3; ++i) Place(world, "Barrel", barrel, wood, yard.Position() + Vec3{-8.5f, 0, 3.5f + float(i) * 0.8f}, 0, &yard);

    // Street lamp: the head glows and its light comes on at night.
    Object& post = Place(world, "LampPost", Primitives::Cylinder(0.08f, 4, 8), plain, yard.Position() + Vec3{-2, 2, -2}, 0, &yard);
    auto glow = Material::Create("Lamp glass", "Standard", {1, 0.95f, 0.8f, 1});
    glow->EnableKeyword("_EMISSION");
    glow->SetColor("_EmissionColor", {1, 0.92156863f, 0.015686275f, 1});
    Place(world, "LampHead", Primitives::Sphere(0.3f, 12, 8), glow, post.Position() + Vec3{0, 2.1f, 0}, 0, &post);
    // The light has its own object so that YardClock can switch it off while the post and head
    // stay visible.
    Object& bulb = world.CreateObject("LampLight", &post);
    bulb.SetLocalPosition({0, 2.0f, 0});
    Light& bulbLight = bulb.AddComponent<Light>(LightType::Point);
    bulbLight.color = {1, 0.85f, 0.55f, 1};
    bulbLight.range = 14;
    bulbLight.intensity = 1.6f;
    bulbLight.renderMode = LightRenderMode::ForcePixel;

    // A construction ghost: see-through, showing where an element would go.
    auto ghost = Material::Create("Ghost", "Standard", {0.3f, 1, 0.4f, 0.35f});
    ghost->SetBlendMode(BlendMode::Transparent);
    Place(world, "Ghost", Primitives::Box({3, 2.5f, 3}), ghost, yard.Position() + Vec3{2, 1.25f, 9}, 10, &yard);

    // The player's view.
    Object& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.SetPosition(yard.Position() + Vec3{-1, 2.2f, -13});
    eye.SetRotation(Quat::Euler(6, 8, 0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.farClipPlane = 400;

    // Interface: the label and the time slider.
    Canvas& canvas = UiBuilder::CreateCanvas(world, "Canvas");
    Image& banner = UiBuilder::CreateImage(canvas.GetObject(), "Banner", {0, 0, 0, 0.45f},
                                           Sprite::RoundedRect("Banner", 64, 64, 16, Color::White()));
    // Slicing keeps the rounded corners at their own size when the 64-pixel sprite is stretched
    // into a wide bar.
    banner.type = Image::Type::Sliced;
    banner.GetObject().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -20}, {1200, 110}, {0.5f, 1});
    UiBuilder::CreateText(banner.GetObject(), "Label", "Тестовый двор — хутор «Берёзки», баланс 1 250 ₽", 44,
                          TextAlignment::MiddleCenter, Color::White());
    Slider& slider = UiBuilder::CreateSlider(canvas.GetObject(), "TimeSlider", 0, 24, false);
    slider.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 60}, {700, 44}, {0.5f, 0});
    // The starting hour has to be set here: YardClock copies the slider over its own default at
    // its first update.
    slider.SetValueWithoutNotify(14);
    // Left empty because YardClock writes the time into it.
    Text& clock = UiBuilder::CreateText(canvas.GetObject(), "Clock", "", 36, TextAlignment::MiddleCenter, Color::White());
    clock.GetObject().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 120}, {700, 50}, {0.5f, 0});

    YardClock& clockDriver = world.CreateObject("Clock").AddComponent<YardClock>();
    clockDriver.slider = &slider;
    clockDriver.sun = sun;
    clockDriver.moon = moon;
    clockDriver.lamp = &bulb;
    clockDriver.clockLabel = &clock;
    clockDriver.sky = sky;
}

}  // namespace kh
