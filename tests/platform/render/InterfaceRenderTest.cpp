// The interface pass and the map camera: labels, images, render targets.
#include "RenderFixture.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTextureView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace kh::test {
namespace {

class InterfaceRender : public RenderTest {
protected:
    // Pixels in [x0, x1) x [y0, y1) (top-left origin) that differ from the corner's colour.
    int Inked(int x0, int y0, int x1, int y1) const {
        Pixel bg = At(0, 0);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Pixel p = At(x, y);
                if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60) ++n;
            }
        return n;
    }
};

TEST_F(InterfaceRender, CyrillicLabelPaintsPixelsWhereItsTextStands) {
    MakeCamera();
    Canvas& canvas = UiBuilder::CreateCanvas(*world, "Canvas");
    Text& label = UiBuilder::CreateText(canvas.GetObject(), "Label", "Привет — 100 ₽", 200,
                                        TextAlignment::MiddleLeft, Color::White());
    // Left half of the screen only.
    label.GetObject().GetComponent<RectTransform>()->Stretch(0, 0, 960, 0);
    label.wrap = false;
    Draw();
    int left = Inked(0, 0, kWidth / 2, kHeight);
    EXPECT_GT(left, 150) << "the text is drawn";
    // A line this long at this size runs past the middle; the top and bottom stay clean.
    EXPECT_EQ(Inked(0, 0, kWidth, 30), 0);
    EXPECT_EQ(Inked(0, kHeight - 30, kWidth, kHeight), 0);

    Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded()) << Font::DefaultPath();
    for (uint32_t cp : {0x041Fu /* П */, 0x0451u /* ё */, 0x20BDu /* ₽ */, 0x2014u /* — */, 0x00ABu /* « */})
        EXPECT_TRUE(font.HasGlyph(cp)) << std::hex << cp;

    label.text = "";
    Draw();
    EXPECT_EQ(Inked(0, 0, kWidth, kHeight), 0);
}

TEST_F(InterfaceRender, WrappedTextBreaksIntoLinesInsideItsRectangle) {
    MakeCamera();
    Canvas& canvas = UiBuilder::CreateCanvas(*world, "Canvas");
    // The 4:3 test screen scales by its width: 240 units are 20 pixels here.
    Text& label = UiBuilder::CreateText(canvas.GetObject(), "Label", "Мало денег на эту покупку", 240,
                                        TextAlignment::UpperCenter, Color::White());
    label.GetObject().GetComponent<RectTransform>()->Stretch(400, 0, 400, 0);
    Draw();
    int left = kWidth * 400 / 1920, right = kWidth - left;
    EXPECT_GT(Inked(left, kHeight / 2, right, kHeight), 40) << "later lines go below";
    EXPECT_EQ(Inked(0, 0, left - 1, kHeight), 0) << "nothing spills left of the rectangle";
    EXPECT_EQ(Inked(right + 1, 0, kWidth, kHeight), 0) << "nor right of it";
}

TEST_F(InterfaceRender, FilledImageDrawsOnlyItsFillAmount) {
    MakeCamera();
    Canvas& canvas = UiBuilder::CreateCanvas(*world, "Canvas");
    Image& bar = UiBuilder::CreateImage(canvas.GetObject(), "Bar", Color::Green());
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    Draw();
    EXPECT_GT(At(kWidth / 8, kHeight / 2).g, 200);
    EXPECT_LT(At(kWidth / 2, kHeight / 2).g, 60);
    bar.fillMethod = Image::FillMethod::Radial360;
    bar.fillOrigin = 2;  // from the top, clockwise: the first quarter is the top-right
    Draw();
    EXPECT_GT(At(kWidth * 3 / 4, kHeight / 4).g, 200);
    EXPECT_LT(At(kWidth / 4, kHeight / 4).g, 60);
    EXPECT_LT(At(kWidth * 3 / 4, kHeight * 3 / 4).g, 60);
}

TEST_F(InterfaceRender, MapCameraRendersIntoTheImageThatShowsIt) {
    // The player's camera sees nothing; the map camera looks down on a red box and its
    // picture fills the screen through an interface image.
    MakeCamera();
    Object& mapObject = world->CreateObject("Map Camera");
    mapObject.SetPosition({250, 100, 250});
    mapObject.SetRotation(Quat::Euler(90, 0, 0));
    Camera& map = mapObject.AddComponent<Camera>();
    map.orthographic = true;
    map.orthographicSize = 20;
    map.clearFlags = CameraClear::SolidColor;
    map.backgroundColor = {0, 0, 1, 1};
    map.targetTexture = std::make_shared<RenderTexture>(128, 128);
    Object& box = world->CreateObject("House");
    box.SetPosition({250, 0, 250});
    box.AddComponent<MeshRenderer>(Primitives::Box({10, 2, 10}), Material::Create("Roof", "Unlit/Color", Color::Red()));

    Canvas& canvas = UiBuilder::CreateCanvas(*world, "Canvas");
    Image& panel = UiBuilder::CreateImage(canvas.GetObject(), "MapImage", Color::White());
    panel.GetObject().AddComponent<RenderTextureView>(map.targetTexture);
    Draw();
    EXPECT_GT(Centre().r, 200) << "the box is in the middle of the map";
    EXPECT_LT(Centre().b, 40);
    EXPECT_GT(At(3, 3).b, 200) << "the map background around it";
}

TEST_F(InterfaceRender, MapCameraScreenPointRoundTrip) {
    Object& mapObject = world->CreateObject("Map Camera");
    mapObject.SetPosition({250, 400, 250});
    mapObject.SetRotation(Quat::Euler(90, 0, 0));
    Camera& map = mapObject.AddComponent<Camera>();
    map.orthographic = true;
    map.orthographicSize = 750;
    map.farClipPlane = 1000;
    world->GetSystem<InputSystem>()->SetScreenSize(1920, 1080);

    Vec3 centre = map.ScreenToWorldPoint({960, 540, 400});
    EXPECT_NEAR(centre.x, 250, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    EXPECT_NEAR(centre.z, 250, 1e-3);
    // Screen up is world +z for a camera looking straight down; the top edge is one
    // orthographic size away.
    Vec3 top = map.ScreenToWorldPoint({960, 1080, 400});
    EXPECT_NEAR(top.z, 250 + 750, 1e-2);
    for (Vec3 screen : {Vec3{0, 0, 400}, Vec3{1919, 17, 400}, Vec3{333, 1000, 250}}) {
        Vec3 back = map.WorldToScreenPoint(map.ScreenToWorldPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-2);
        EXPECT_NEAR(back.y, screen.y, 1e-2);
        EXPECT_NEAR(back.z, screen.z, 1e-2);
    }

    // The same holds for a perspective camera, whose world point also depends on depth.
    map.orthographic = false;
    mapObject.SetRotation(Quat::Euler(30, 40, 0));
    for (Vec3 screen : {Vec3{10, 20, 5}, Vec3{1500, 900, 120}}) {
        Vec3 back = map.WorldToScreenPoint(map.ScreenToWorldPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 0.05);
        EXPECT_NEAR(back.y, screen.y, 0.05);
        EXPECT_NEAR(back.z, screen.z, 1e-3);
    }
    Ray ray = map.ScreenPointToRay({960, 540});
    EXPECT_NEAR(Dot(ray.direction, mapObject.Forward()), 1, 1e-4);
}

TEST_F(InterfaceRender, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera& other = world->CreateObject("Car Camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera();
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.SetEnabled(true);
    main.GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other.GetObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &other);
}

}  // namespace
}  // namespace kh::test
