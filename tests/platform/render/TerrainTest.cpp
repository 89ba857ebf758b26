// Terrain: ground heights, trees, grass density and distance, refresh by off and on.
#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Terrain.h"

namespace kh::test {
namespace {

// Heights here are fractions of the size's y, so the last column's 0.2 comes out as 2 world units.
// Nothing depends on z, which lets a test pick any z. With 33 points over 64 units the grid
// spacing is 2 units.
std::shared_ptr<TerrainData> Slope(int res = 33, Vec3 size = {64, 10, 64}) {
    auto data = std::make_shared<TerrainData>(res, size);
    std::vector<float> h(size_t(res) * size_t(res));
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) h[size_t(z) * size_t(res) + size_t(x)] = float(x) / float(res - 1) * 0.2f;
    data->SetHeights(h);
    return data;
}

TEST(TerrainData, HeightsAreSampledBetweenGridPoints) {
    World world;
    Object& o = world.CreateObject("Ground");
    o.SetPosition({100, 5, 100});
    Terrain& t = o.AddComponent<Terrain>(Slope());
    // Heights rise linearly with x from 0 to 0.2 * 10 world units.
    EXPECT_NEAR(t.SampleHeight({100, 0, 120}), 5, 1e-4);
    // World x 132 is 32 units past the ground's corner at 100, half of its 64, so the height is 5
    // + 0.5 * 2 = 6.
    EXPECT_NEAR(t.SampleHeight({132, 0, 120}), 6, 1e-3);
    EXPECT_NEAR(t.SampleHeight({164, 0, 120}), 7, 1e-3);
    EXPECT_NEAR(t.SampleHeight({500, 0, 120}), 7, 1e-3) << "outside: the edge height";
    EXPECT_EQ(Terrain::ActiveTerrain(), &t);
}

class TerrainRender : public RenderTest {
protected:
    // The settings are shared between tests, so they are reset before anything is built. Twelve
    // trees run along x from 0.1 to 0.87 of the width; GrassDrawn subtracts that same 12, so the
    // two must change together.
    Terrain& MakeTerrain() {
        RenderSettings::ResetToDefaults();
        auto data = Slope();
        data->treePrototypes = {{Primitives::Cone(1, 4, 8), Material::Create("Tree", "Mobile/Diffuse"), nullptr, 60}};
        for (int i = 0; i < 12; ++i) data->AddTreeInstance({{0.1f + 0.07f * float(i), 0, 0.8f}, 1, 1, 0, Color::White(), 0});
        Terrain& t = world->CreateObject("Terrain").AddComponent<Terrain>(data);
        t.detailObjectDistance = 30;
        MakeCamera({32, 8, -10}, Quat::Euler(20, 0, 0));
        return t;
    }
    int GrassDrawn() {
        Draw();
        return renderer->LastFrameStats().instances - 12;  // the twelve trees are in the view
    }
};

TEST_F(TerrainRender, GrassFollowsDensityAndDistance) {
    Terrain& t = MakeTerrain();
    t.detailObjectDensity = 1;
    int full = GrassDrawn();
    EXPECT_GT(full, 200);
    t.detailObjectDensity = 0.3f;
    int thin = GrassDrawn();
    // The count need only follow density roughly: for 1000 at full density, 250 to 350 pass.
    EXPECT_NEAR(double(thin) / double(full), 0.3, 0.05);
    t.detailObjectDensity = 0;
    EXPECT_EQ(GrassDrawn(), 0);
    t.detailObjectDensity = 1;
    t.detailObjectDistance = 80;
    EXPECT_GT(GrassDrawn(), full) << "a longer distance shows more grass";
}

TEST_F(TerrainRender, TreesAreCountedAndARefreshShowsNewOnes) {
    Terrain& t = MakeTerrain();
    t.detailObjectDensity = 0;
    EXPECT_EQ(t.TreeInstanceCount(), 12);
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().instances, 12);
    t.SetEnabled(false);
    Draw();
    EXPECT_EQ(renderer->LastFrameStats().instances, 0) << "a switched-off terrain draws nothing";
    // The tree goes in while the terrain is off, so the count of 13 drawn below has to come from
    // switching it on.
    t.terrainData->AddTreeInstance({{0.5f, 0, 0.5f}, 1, 1, 0, Color::White(), 0});
    t.SetEnabled(true);
    Draw();
    EXPECT_EQ(t.TreeInstanceCount(), 13);
    EXPECT_EQ(renderer->LastFrameStats().instances, 13) << "switching on rebuilt what it draws";
}

}  // namespace
}  // namespace kh::test
