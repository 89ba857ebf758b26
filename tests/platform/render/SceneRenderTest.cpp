// What the 3D pass must get right, checked on pixels of offscreen frames.
#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Light.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

namespace kh::test {
namespace {

// Render, lightmap and quality settings belong to the process and not to the world, so each test
// starts by putting them back to a known state: default settings, no baked light, no shadows. A
// test that needs one of them switches it on itself.
class SceneRender : public RenderTest {
protected:
    void SetUp() override {
        // The skip in the base SetUp, taken when there is no context, returns from the base
        // function alone and the lines below still run. World and renderer are null then, so
        // nothing here may touch them.
        RenderTest::SetUp();
        RenderSettings::ResetToDefaults();
        LightmapSettings::SetLightmaps({});
        QualitySettings::SetShadows(ShadowQuality::Disable);
    }

    // Returns the renderer and not the object, so a test can swap the material or reach the object
    // through GetObject. The material is shared: changing it later through the caller's pointer
    // changes what the next Draw shows.
    MeshRenderer& Box(Vec3 position, std::shared_ptr<Material> material, Vec3 size = {1, 1, 1}) {
        Object& o = world->CreateObject("Box");
        o.SetPosition(position);
        return o.AddComponent<MeshRenderer>(Primitives::Box(size), std::move(material));
    }
};

TEST_F(SceneRender, RedBoxInFrontOfTheCameraColoursTheCentre) {
    MakeCamera();
    Box({0, 0, 5}, Material::Create("Red", "Unlit/Color", Color::Red()));
    Draw();
    Pixel c = Centre();
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 10);
    EXPECT_LT(c.b, 10);
    Pixel corner = At(2, 2);
    // The camera clears to 0.1, and 0.1 * 255 is about 26.
    EXPECT_NEAR(corner.r, 26, 3) << "the background shows around the box";
}

TEST_F(SceneRender, LitBoxFacesTheSunBrighterThanTheShade) {
    // Looking down a diagonal: the top face is lit by a sun from straight above, the
    // front face only by the ambient light.
    MakeCamera({0, 3, 0}, Quat::Euler(35, 0, 0));
    Object& sun = world->CreateObject("Sun");
    // A quarter turn about x points the light's forward axis, +z, straight down.
    sun.SetRotation(Quat::Euler(90, 0, 0));
    sun.AddComponent<Light>(LightType::Directional);
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    Box({0, 0, 5}, Material::Create("White", "Mobile/Diffuse"), {3, 3, 3});
    Draw();
    // The box is 3 on a side around (0, 0, 5), so its top lies at y = 1.5 and its front at z =
    // 3.5.
    Pixel top = AtWorld({0, 1.5f, 5}), front = AtWorld({0, 0, 3.5f});
    EXPECT_GT(top.r, 200);
    EXPECT_LT(front.r, 90);
    // Ambient light of 0.2 on white is about 51. The lower bound shows that the shaded face still
    // gets it, the upper one that the sun does not reach it.
    EXPECT_GT(front.r, 20);
}

TEST_F(SceneRender, BackFacesAreNotDrawnFromInside) {
    // A camera inside a box sees through its walls: winding and culling agree.
    MakeCamera();
    // The walls stand 2 units from the camera on every side, so a renderer that drew back faces
    // would fill the picture with red.
    Box({0, 0, 0}, Material::Create("Red", "Unlit/Color", Color::Red()), {4, 4, 4});
    Draw();
    EXPECT_LT(Centre().r, 40);
}

TEST_F(SceneRender, FogTintsAFarObjectButNotANearOne) {
    MakeCamera();
    auto white = Material::Create("White", "Unlit/Color");
    Box({-1.5f, 0, 4}, white);     // near, left of centre
    Box({12, 0, 80}, white, {12, 12, 12});  // far, right of centre
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0, 0.8f, 0, 1});
    RenderSettings::SetFogDensity(0.02f);
    Draw();
    // The points lie on the front faces: 4 - 0.5 = 3.5 and 80 - 6 = 74. Density times distance is
    // about 0.07 for the near one and 1.5 for the far one. The fog colour has no red, so falling
    // red measures the fog.
    Pixel nearPx = AtWorld({-1.5f, 0, 3.5f}), farPx = AtWorld({12, 0, 74});
    EXPECT_GT(nearPx.r, 200) << "a near object keeps its colour";
    EXPECT_LT(farPx.r, 120) << "a far object takes the fog colour";
    EXPECT_GT(farPx.g, 150);

    RenderSettings::SetFog(false);
    Draw();
    // Also proves that the sampled point really lies on the far box, so the low red above came
    // from fog and not from a miss.
    EXPECT_GT(AtWorld({12, 0, 74}).r, 240) << "without fog the far object is white";
}

TEST_F(SceneRender, FogAlongOneLongFloorFollowsTheDistanceOfEachPoint) {
    // A road is a few long triangles: the fog of its near end must not come from its far one.
    MakeCamera({0, 1.5f, 0}, Quat::Euler(10, 0, 0));
    // The slab runs from z = 0 to 300 with its top at y = 0, the height at which both points are
    // read.
    Box({0, -0.5f, 150}, Material::Create("White", "Unlit/Color"), {20, 1, 300});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0, 0.8f, 0, 1});
    RenderSettings::SetFogDensity(0.02f);
    Draw();
    EXPECT_GT(AtWorld({0, 0, 3}).r, 200) << "the floor at the feet keeps its colour";
    EXPECT_LT(AtWorld({0, 0, 120}).r, 60) << "far along it the fog has it";
}

TEST_F(SceneRender, SkyShowsOnlyWhereNothingStands) {
    // A negative pitch looks up, here by 10 degrees, so that the open half shows sky above the
    // horizon.
    Camera& cam = MakeCamera({}, Quat::Euler(-10, 0, 0));
    cam.clearFlags = CameraClear::Skybox;
    RenderSettings::SetSkybox(Material::Create("Sky", "Skybox/Procedural"));
    // A red wall over the left half of the view, at the far end of the view's range.
    Box({-60, 0, 150}, Material::Create("Red", "Unlit/Color", Color::Red()), {120, 200, 1});
    Draw();
    Pixel wall = At(kWidth / 4, kHeight / 2), sky = At(kWidth * 3 / 4, kHeight / 2);
    EXPECT_GT(wall.r, 240);
    // The wall has no blue of its own, so blue here could only come from the sky.
    EXPECT_LT(wall.b, 10) << "the sky drew over the wall";
    EXPECT_GT(sky.b, sky.r) << "the sky fills the open half";
}

TEST_F(SceneRender, SeeThroughGhostLetsTheBackgroundThrough) {
    MakeCamera();
    Box({0, 0, 20}, Material::Create("Wall", "Unlit/Color", Color::Red()), {30, 30, 1});
    auto ghost = Material::Create("Ghost", "Unlit/Color", {0, 0, 1, 0.4f});
    // Alpha in the colour is not enough by itself: the blend mode has to be set for the material
    // to be drawn as see-through.
    ghost->SetBlendMode(BlendMode::Transparent);
    MeshRenderer& box = Box({0, 0, 5}, ghost);
    Draw();
    Pixel seen = Centre();
    // Blending at alpha 0.4 leaves 0.6 * 255 = 153 of the wall's red and adds 0.4 * 255 = 102 of
    // blue.
    EXPECT_GT(seen.r, 120) << "the red wall shows through";
    EXPECT_GT(seen.b, 80) << "tinted by the ghost";

    // Replaces the renderer's material and leaves the ghost material as it was. The same box in
    // the same place now has to hide the wall.
    box.SetSharedMaterial(Material::Create("Solid", "Unlit/Color", {0, 0, 1, 1}));
    Draw();
    EXPECT_LT(Centre().r, 10) << "an opaque box hides the wall";
}

TEST_F(SceneRender, TransparentSurfacesBlendBackToFront) {
    MakeCamera();
    auto red = Material::Create("Red", "Unlit/Color", {1, 0, 0, 0.5f});
    auto blue = Material::Create("Blue", "Unlit/Color", {0, 0, 1, 0.5f});
    red->SetBlendMode(BlendMode::Transparent);
    blue->SetBlendMode(BlendMode::Transparent);
    // Added near-first: sorting must still put the near blue one over the far red one.
    Box({0, 0, 4}, blue);
    Box({0, 0, 8}, red, {3, 3, 1});
    Draw();
    Pixel c = Centre();
    // Red over the grey background gives red 140 and blue 13; blue over that gives red 70 and blue
    // 134. In the wrong order the two results would be swapped, and red would win.
    EXPECT_GT(c.b, c.r) << "the nearer surface dominates";
    EXPECT_GT(c.r, 40) << "the farther one is still seen through it";
}

TEST_F(SceneRender, EmissionKeywordMakesASurfaceGlowInTheDark) {
    MakeCamera();
    // With black ambient light and no lamp in the world, a white surface is dark, so any
    // brightness below comes from emission.
    RenderSettings::SetAmbientLight(Color::Black());
    auto lamp = Material::Create("Lamp", "Standard", Color::White());
    Box({0, 0, 5}, lamp);
    Draw();
    EXPECT_LT(Centre().r, 30);
    lamp->EnableKeyword("_EMISSION");
    lamp->SetColor("_EmissionColor", {1, 0.92156863f, 0.015686275f, 1});
    Draw();
    Pixel lit = Centre();
    // The emission colour is 255, 235, 4 in bytes, which the three limits bracket.
    EXPECT_GT(lit.r, 240);
    EXPECT_GT(lit.g, 220);
    EXPECT_LT(lit.b, 40);
    // The emission colour stays set. The keyword alone must switch the glow off.
    lamp->DisableKeyword("_EMISSION");
    Draw();
    EXPECT_LT(Centre().r, 30);
}

TEST_F(SceneRender, PointLightLightsNearbySurfacesWhileEnabled) {
    MakeCamera();
    RenderSettings::SetAmbientLight(Color::Black());
    // A finely divided wall facing the camera, so that per-vertex light has vertices to land on.
    Object& wall = world->CreateObject("Wall");
    wall.SetPosition({0, 0, 6});
    // Turns the plane's upward normal towards -z, which is where the camera stands.
    wall.SetRotation(Quat::Euler(-90, 0, 0));
    wall.AddComponent<MeshRenderer>(Primitives::Plane({10, 10}, 20), Material::Create("Wall", "Mobile/Diffuse"));
    for (LightRenderMode mode : {LightRenderMode::ForcePixel, LightRenderMode::ForceVertex}) {
        // Each mode gets a new lamp. The one from the round before stays in the world but is
        // disabled, so it adds no light.
        Object& o = world->CreateObject("Lamp");
        o.SetPosition({0, 0, 4});
        Light& lamp = o.AddComponent<Light>(LightType::Point);
        // The lamp hangs 2 units in front of the wall, well within this range.
        lamp.range = 5;
        lamp.intensity = 2;
        lamp.renderMode = mode;
        Draw();
        EXPECT_GT(Centre().r, 100) << "render mode " << int(mode);
        lamp.SetEnabled(false);
        Draw();
        EXPECT_LT(Centre().r, 10) << "render mode " << int(mode);
    }
}

TEST_F(SceneRender, BakedLightingChangesTheLitLook) {
    MakeCamera();
    RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.4f, 1});
    Box({0, 0, 5}, Material::Create("White", "Mobile/Diffuse"));
    Draw();
    Pixel plain = Centre();
    // A single entry with no pictures set is enough to switch the lit look. Nothing else changes
    // between the two frames.
    LightmapSettings::SetLightmaps({std::make_shared<LightmapData>()});
    Draw();
    Pixel baked = Centre();
    // Differences are taken without sign, because the test asks for a visible change and not for a
    // brighter or darker result.
    EXPECT_GT(std::abs(plain.r - baked.r) + std::abs(plain.b - baked.b), 20);
}

TEST_F(SceneRender, SkyFollowsItsTint) {
    // Pitched 30 degrees up, so the centre pixel is open sky.
    Camera& cam = MakeCamera({}, Quat::Euler(-30, 0, 0));
    cam.clearFlags = CameraClear::Skybox;
    auto sky = Material::Create("Sky", "Skybox/Procedural");
    RenderSettings::SetSkybox(sky);
    Draw();
    Pixel day = Centre();
    EXPECT_GT(day.b, day.r) << "a grey tint gives a blue sky";
    // Changes the material already in use as the skybox, so the renderer has to pick up the new
    // tint on the next frame.
    sky->SetColor("_Tint", {0.05f, 0.05f, 0.1f, 1});
    Draw();
    Pixel night = Centre();
    EXPECT_LT(night.b, day.b / 3);
}

TEST_F(SceneRender, ShadowsDarkenTheGroundUnderABox) {
    // From (0, 6, -6) at 45 degrees down the view ray hits the ground exactly at the origin. It
    // passes the slab's height at z = -2.5, clear of the slab's edge at -0.75, so the shadowed
    // spot is not hidden.
    MakeCamera({0, 6, -6}, Quat::Euler(45, 0, 0));
    Object& sunObject = world->CreateObject("Sun");
    sunObject.SetRotation(Quat::Euler(90, 0, 0));
    Light& sun = sunObject.AddComponent<Light>(LightType::Directional);
    sun.shadows = LightShadows::Soft;
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    auto white = Material::Create("White", "Mobile/Diffuse");
    Box({0, -0.5f, 0}, white, {20, 1, 20});
    Box({0, 2.5f, 0}, white, {1.5f, 0.2f, 1.5f});  // a floating slab: its shadow lands at (0, 0, 0)
    // Disable comes first as the control: the same point must be bright, so the darkness in the
    // next rounds is shadow and not a dim surface.
    for (ShadowQuality q : {ShadowQuality::Disable, ShadowQuality::HardOnly, ShadowQuality::All}) {
        QualitySettings::SetShadows(q);
        Draw();
        Pixel ground = AtWorld({0, 0, 0});
        if (q == ShadowQuality::Disable)
            EXPECT_GT(ground.r, 200);
        else
            EXPECT_LT(ground.r, 120) << "shadow quality " << int(q);
    }
    // Quality settings outlive the world, and fixtures other than this one do not reset the
    // shadows.
    QualitySettings::SetShadows(ShadowQuality::Disable);
}

TEST_F(SceneRender, ManyCopiesOfOneMeshAndMaterialDrawInFewCalls) {
    MakeCamera({0, 30, -40}, Quat::Euler(35, 0, 0));
    auto mat = Material::Create("Crate", "Mobile/Diffuse");
    // 40 boxes to a row, x from -20 to 19, in 25 rows from z = 0 to 24.
    for (int i = 0; i < 1000; ++i) Box({float(i % 40) - 20, 0, float(i / 40)}, mat, {0.5f, 0.5f, 0.5f});
    Draw();
    // Not 1000, since boxes outside the view may be dropped. The lower bound makes sure that few
    // draw calls do not simply mean few boxes.
    EXPECT_GT(renderer->LastFrameStats().instances, 500);
    EXPECT_LE(renderer->LastFrameStats().drawCalls, 3);
}

// Copies made from one template (scattered apples, picked up one by one) share a draw,
// and each is drawn where it is this frame, not where the batch first saw it.
TEST_F(SceneRender, CopiesOfATemplateShareADrawAndEachDrawsWhereItIsNow) {
    MakeCamera();
    Object& templ = world->CreateObject("Apple");
    templ.AddComponent<MeshRenderer>(Primitives::Box({0.8f, 0.8f, 0.8f}),
                                     Material::Create("Red", "Unlit/Color", Color::Red()));
    // The template stays in the world as an ordinary object, so it is switched off to keep it out
    // of the picture. Each copy is switched on explicitly below.
    templ.SetActive(false);
    std::vector<Object*> copies;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        Object& c = world->Instantiate(templ, {x, 0, 8}, Quat{});
        c.SetActive(true);
        copies.push_back(&c);
    }
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    // Three and not four: the hidden template is not counted.
    EXPECT_EQ(renderer->LastFrameStats().instances, 3);
    EXPECT_GT(AtWorld({0, 0, 8}).r, 200);

    // The box is 0.8 high, so it moves from y -0.4..0.4 to 1.1..1.9. The two places do not
    // overlap, and a stale position would show at the old one.
    copies[1]->SetPosition({0, 1.5f, 8});  // lifted off the ground, still one of the batch
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    EXPECT_LT(AtWorld({0, 0, 8}).r, 60) << "nothing left where it was";
    EXPECT_GT(AtWorld({0, 1.5f, 8}).r, 200) << "drawn where it is now";

    // A copy given its own material leaves the batch; the others stay together.
    copies[2]->GetComponent<MeshRenderer>()->GetMaterial()->SetColor("_Color", Color::Green());
    Draw();
    // One draw for the two copies that still share the template's material, one for the green
    // copy.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2);
    EXPECT_GT(AtWorld({2, 0, 8}).g, 200);
    EXPECT_GT(AtWorld({-2, 0, 8}).r, 200);
}

TEST_F(SceneRender, ObjectsTooSmallToSeeAreSkipped) {
    MakeCamera();
    auto red = Material::Create("Red", "Unlit/Color", Color::Red());
    Box({-1, 0, 5}, red, {0.2f, 0.2f, 0.2f});
    Box({0, 0, 200}, red, {0.2f, 0.2f, 0.2f});
    // The boxes are equal in size, but the far one is 40 times as distant and so about 40 times
    // smaller on screen. A limit of 4 pixels falls between the two.
    QualitySettings::SetSmallObjectCullPixels(4);
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().instances, 1) << "the far dot is dropped, the near box stays";
    // Zero switches the culling off and is also the value the base fixture sets. Counting two now
    // shows that the far box was in view all along and had been dropped for its size.
    QualitySettings::SetSmallObjectCullPixels(0);
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().instances, 2);
}

TEST_F(SceneRender, ObjectsOnLayersOutsideTheCullingMaskAreNotDrawn) {
    Camera& cam = MakeCamera();
    MeshRenderer& box = Box({0, 0, 5}, Material::Create("Red", "Unlit/Color", Color::Red()));
    box.GetObject().SetLayer(5);
    // Every layer bit is set except bit 5, the layer the box was just put on.
    cam.cullingMask = ~(1u << 5);
    Draw();
    EXPECT_LT(Centre().r, 40);
}

TEST_F(SceneRender, CamerasDrawInDepthOrderIntoTheirViewports) {
    MakeCamera();
    Box({0, 0, 5}, Material::Create("Red", "Unlit/Color", Color::Red()), {10, 10, 1});
    Object& carObject = world->CreateObject("Car Camera");
    // Stands beyond the box and looks away from it, so its picture is plain green.
    carObject.SetPosition({0, 0, 100});
    Camera& car = carObject.AddComponent<Camera>();
    car.clearFlags = CameraClear::SolidColor;
    car.backgroundColor = Color::Green();
    car.viewport = {0, 0, 0.5f, 0.5f};  // lower-left quarter
    car.depth = 1;
    Draw();
    // The viewport is measured from the bottom left while At counts from the top left, so the
    // lower quarter is read near kHeight.
    EXPECT_GT(At(10, kHeight - 10).g, 200) << "the later camera's quarter";
    EXPECT_GT(At(kWidth - 10, 10).r, 200) << "the main camera elsewhere";
    car.depth = -1;  // now drawn first, and the main camera covers it
    Draw();
    // The main camera covers the whole target and now draws last, so no green is left in the
    // quarter.
    EXPECT_GT(At(10, kHeight - 10).r, 200);
}

TEST_F(SceneRender, ScreenshotIsAPngOfTheFrame) {
    MakeCamera();
    Box({0, 0, 5}, Material::Create("Red", "Unlit/Color", Color::Red()));
    Draw();
    std::string path = ::testing::TempDir() + "render_shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The first 24 bytes of a PNG hold the 8-byte signature, the length and type of the header
    // chunk (4 bytes each), then width at byte 16 and height at byte 20.
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    // PNG stores numbers with the high byte first, so a width of 160 is the bytes 0, 0, 0, 160.
    int w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    int h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
}

}  // namespace
}  // namespace kh::test

namespace kh::test {
namespace {

// At night the sun is turned below the horizon: it must cost and show what a sun at
// intensity 0 does (no shadow pass, no light, no disc in the sky under the ground).
TEST_F(SceneRender, ASunBelowTheHorizonDrawsNoDiscAndCastsNoShadow) {
    // The fixture switches shadows off. They are needed here, or a shadow pass could not show up
    // in the draw call count.
    QualitySettings::SetShadows(ShadowQuality::All);
    RenderSettings::SetSkybox(Material::Create("Sky", "Skybox/Procedural"));
    Object& sunObject = world->CreateObject("Sun");
    sunObject.SetRotation(Quat::Euler(-30, 0, 0));  // shining upwards, from below the ground
    Light& sun = sunObject.AddComponent<Light>(LightType::Directional);
    sun.shadows = LightShadows::Soft;
    RenderSettings::SetSun(&sun);
    // Looking down towards where the light comes from.
    MakeCamera({0, 2, 0}, Quat::Euler(30, 180, 0));
    // Gives a shadow pass something to draw. The centre ray passes below the box (at z = -5.5 it
    // is at y = -1.2, the box ends at -0.5), so Centre() reads the sky right where the disc would
    // be.
    Box({0, 0, -6}, Material::Create("White", "Mobile/Diffuse"), {1, 1, 1});
    // Draws the same scene with nothing but the intensity changed, and returns the centre pixel
    // with the number of draw calls.
    auto frame = [&](float intensity) {
        sun.intensity = intensity;
        Draw();
        return std::make_pair(Centre(), renderer->LastFrameStats().drawCalls);
    };
    // Intensity 0 is the reference: whatever the sun below the horizon adds must show as a
    // difference from this frame.
    auto [darkSky, darkCalls] = frame(0);
    auto [belowSky, belowCalls] = frame(1);
    EXPECT_EQ(belowCalls, darkCalls);
    EXPECT_NEAR(belowSky.r, darkSky.r, 2);
    EXPECT_NEAR(belowSky.g, darkSky.g, 2);
    QualitySettings::SetShadows(ShadowQuality::Disable);
    // The setting outlives the test, while the light is destroyed with the world in TearDown, so
    // the pointer is cleared first.
    RenderSettings::SetSun(nullptr);
}

}  // namespace
}  // namespace kh::test
