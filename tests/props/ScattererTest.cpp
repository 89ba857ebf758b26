/*
 * Scatters copies of a template over a polygon of terrain and checks how many appear, where they
 * stand and how they lean. Each scene is built from corner points, a count range and a slope, and
 * the results are read as children of one parent object. The random generator is seeded before a
 * scene is built wherever positions or varying counts matter, so those runs repeat. Failure cases
 * capture the log as well, because an empty plot must come with a reason.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Terrain.h"
#include "platform/util/Random.h"
#include "props/ObjectsGenerator.h"

using namespace kh;

namespace {

// A 32 m square of terrain from (0, 0); `slope` metres of rise per metre towards +x.
struct PlotScene {
    World world;
    // Initialised from the world above, so it has to stay declared after it.
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    Handle<ObjectsGenerator> scatter;
    Handle<Object> parent, templ;

    void Build(std::vector<Vec2> corners, int min, int max, float slope = 0,
               const std::function<void(World&)>& extra = {}) {
        world.BuildScene("plot", [&](World& w) {
            // 33 samples span 32 m, one per metre. Stored heights are fractions of the 32 m
            // vertical size, so a slope of 0.5 at x = 16 stores 0.25 and stands 8 m high.
            auto data = std::make_shared<TerrainData>(33, Vec3{32, 32, 32});
            for (int z = 0; z < 33; ++z)
                for (int x = 0; x < 33; ++x) data->SetHeight01(x, z, slope * float(x) / 32);
            Object& ground = w.CreateObject("Terrain");
            ground.SetTag("Terrain");
            auto& terrain = ground.AddComponent<Terrain>(data);
            Object& t = w.CreateTemplate("Apple");
            t.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
            Object& p = w.CreateObject("Scattered");
            Object& plot = w.CreateObject("Plot");
            auto& g = plot.AddComponent<ObjectsGenerator>();
            g.objectToSpawn = &t;
            g.objectCountMin = min;
            g.objectCountMax = max;
            g.parentTransform = &p;
            g.terrain = &terrain;
            for (Vec2 c : corners) {
                Object& marker = w.CreateObject("Corner", &plot);
                // The corners hang at height 5 whatever the ground does; copies are expected at
                // ground height, so a corner's y must not leak into them.
                marker.SetPosition({c.x, 5, c.y});
                g.polygonVerticesTransforms.emplace_back(&marker);
            }
            // The handles are filled before the extra step runs, because that step may reach the
            // generator through them, as the case without terrain does.
            scatter = &g, parent = &p, templ = &t;
            if (extra) extra(w);
        });
        world.Frame(0.02f);
    }
};

const std::vector<Vec2> kL{{2, 2}, {22, 2}, {22, 12}, {12, 12}, {12, 22}, {2, 22}};  // notch x 12-22, z 12-22
const std::vector<Vec2> kSquare{{4, 4}, {28, 4}, {28, 28}, {4, 28}};

}  // namespace

TEST(ObjectsGenerator, CountsFromTheMinimumUpToButNotTheMaximum) {
    // A set keeps the distinct counts over 40 seeds, so one comparison proves both that 3, 4 and 5
    // all occur and that 6 does not.
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        PlotScene s;
        s.Build(kSquare, 3, 6);
        seen.insert(s.parent->ChildCount());
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));

    LogCapture log;
    PlotScene equal;
    equal.Build(kSquare, 4, 4);
    EXPECT_EQ(equal.parent->ChildCount(), 4) << "a maximum not above the minimum gives the minimum";
    EXPECT_TRUE(log.ContainsSubstring("scattering the minimum"));
}

TEST(ObjectsGenerator, TheNotchOfAnLShapedPlotStaysEmpty) {
    int copies = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Random::Seed(seed);
        PlotScene s;
        // The maximum is exclusive, so 20 to 21 means exactly 20 copies a run.
        s.Build(kL, 20, 21);
        for (int i = 0; i < s.parent->ChildCount(); ++i) {
            const Vec3 p = s.parent->GetChild(i)->Position();
            // The notch is 100 of the 400 square metres of the plot's bounding box, so placing by
            // the box alone would put about a quarter of the copies here.
            EXPECT_FALSE(p.x > 12 && p.z > 12) << "seed " << seed << " put a copy at " << p.x << ", " << p.z;
            EXPECT_TRUE(p.x >= 2 && p.x <= 22 && p.z >= 2 && p.z <= 22);
            ++copies;
        }
    }
    // The total shows that a point falling in the notch does not cost a copy: every run still
    // reaches its 20.
    EXPECT_EQ(copies, 30 * 20);
}

TEST(ObjectsGenerator, CopiesStandOnTheGroundUprightOrLeaningWithTheSlope) {
    struct Case {
        float rise;  // metres over the plot's 32
        Vec3 up;
    };
    // A rise of 16 over 32 m is the plane y = 0.5x, whose normal is (-0.5, 1, 0) normalized, about
    // (-0.447, 0.894, 0).
    const Case cases[] = {{0, {0, 1, 0}}, {16, Vec3{-0.5f, 1, 0}.Normalized()}};
    for (const Case& c : cases) {
        Random::Seed(5);
        PlotScene s;
        s.Build(kSquare, 5, 6, c.rise / 32);
        ASSERT_EQ(s.parent->ChildCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const Object& copy = *s.parent->GetChild(i);
            EXPECT_EQ(copy.Name(), "Apple_" + std::to_string(i));
            // The ground height follows from the copy's own x: with a rise of 16, a copy at x = 10
            // stands at 5 m.
            EXPECT_NEAR(copy.Position().y, copy.Position().x * c.rise / 32, 1e-3f);
            const Vec3 up = copy.Up();
            EXPECT_NEAR(up.x, c.up.x, 1e-3f);
            EXPECT_NEAR(up.y, c.up.y, 1e-3f);
            EXPECT_NEAR(up.z, c.up.z, 1e-3f);
        }
    }
}

TEST(ObjectsGenerator, ABlockedPlotOrABadOneScattersNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::vector<Vec2> corners;
        bool blocked, terrain;
        const char* diagnostic;
    };
    const Case cases[] = {
        {"blocked", kSquare, true, true, "spawnPosition нет"},
        {"two corners", {{4, 4}, {28, 28}}, false, true, "at least 3 corners"},
        {"no terrain", kSquare, false, false, "no template or no terrain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened before the scene is built, so messages logged during the build are caught too.
        LogCapture log;
        PlotScene s;
        // A range of 3 to 4 asks for exactly three copies, so zero children can come only from the
        // obstacle or the bad setup.
        s.Build(c.corners, 3, 4, 0, [&](World& w) {
            if (c.blocked) {
                Object& shed = w.CreateObject("Shed");
                // A 40 m box centred on the plot reaches from -4 to 36 in x and z, beyond the 4 to
                // 28 square on all sides, which leaves no free spot to find.
                shed.SetPosition({16, 1, 16});
                shed.AddComponent<BoxCollider>().size = {40, 4, 40};
            }
            if (!c.terrain) s.scatter->terrain.Reset();
        });
        EXPECT_EQ(s.parent->ChildCount(), 0);
        EXPECT_TRUE(log.ContainsSubstring(c.diagnostic));
    }
}
