#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/render/Terrain.h"
#include "props/TreeController.h"
#include "props/TreesCount.h"
#include "world_time/TimeController.h"

using namespace kh;

namespace {

// Counts how often it is switched back on: each time is one refresh.
class CountingTerrain : public Terrain {
public:
    KH_COMPONENT(CountingTerrain)
    using Terrain::Terrain;
    int refreshes = 0;
    void OnEnable() override {
        Terrain::OnEnable();
        ++refreshes;
    }
};

// The phase that shows 10:M.
float AtMinute(int m) { return (19.0f + float(m) / 60 + 0.5f / 3600) / 24; }

struct TerrainScene {
    World world;
    Handle<TimeController> clock;
    Handle<CountingTerrain> terrain;

    void Build(bool withTerrain = true) {
        world.BuildScene("t", [&](World& w) {
            auto& c = w.CreateObject("WorldTime").AddComponent<TimeController>();
            c.dayDurationInSeconds = 1e9f;  // the tests move the clock themselves
            clock = &c;
            Object& ground = w.CreateObject("Terrain");
            ground.SetTag("Terrain");
            auto data = std::make_shared<TerrainData>(9, Vec3{100, 10, 100});
            for (int i = 0; i < 300; ++i) data->AddTreeInstance({{float(i % 20) / 20, 0, float(i / 20) / 20}});
            if (withTerrain) terrain = &ground.AddComponent<CountingTerrain>(data);
            auto& trees = ground.AddComponent<TreeController>();
            trees.terrain = terrain.Get();
            trees.timeController = &c;
            ground.AddComponent<TreesCount>().terrain = terrain.Get();
        });
    }
    void ShowMinute(int m) {
        clock->SetCurrentTime(AtMinute(m));
        world.Frame(0.02f);
    }
};

TEST(TreeController, RefreshesOnceAtEveryTenMinuteMarkTheClockShows) {
    TerrainScene scene;
    scene.Build();
    struct Case {
        int minute;
        int refreshes;  // in all, after that frame
    } cases[] = {
        {0, 1},   // the very first frame at a mark
        {0, 1},   // the same minute again
        {5, 1},   {9, 1},  {10, 2}, {10, 2},
        {13, 2},
        {27, 2},  // a jump over the mark at 20 (sleeping) waits for the next one
        {30, 3},  {50, 4}, {0, 5},  // the next hour's 00
    };
    int afterEnable = scene.terrain->refreshes;  // switched on once when the scene was built
    for (const Case& c : cases) {
        scene.ShowMinute(c.minute);
        EXPECT_EQ(scene.terrain->refreshes - afterEnable, c.refreshes) << "minute " << c.minute;
    }
    EXPECT_TRUE(scene.terrain->Enabled());
}

TEST(TreesCount, LogsTheTreesOfTheTerrainAndBothSayWhenThereIsNone) {
    {
        LogCapture log;
        TerrainScene scene;
        scene.Build();
        scene.world.Frame(0.02f);
        EXPECT_TRUE(log.Contains("Деревьев на сцене: 300"));
    }
    LogCapture log;
    TerrainScene scene;
    scene.Build(false);
    scene.world.Frame(0.02f);
    scene.world.Frame(0.02f);
    EXPECT_EQ(log.Count("TreesCount: no terrain to count"), 1u);
    EXPECT_EQ(log.Count("TreeController: no terrain to refresh"), 1u);
}

}  // namespace
