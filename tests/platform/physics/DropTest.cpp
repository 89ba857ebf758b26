// Small things dropped or thrown onto the ground stay on it: they neither tunnel through
// the terrain's zero-thickness triangles nor stay lost below it.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/base/Log.h"

using namespace kh;
using namespace kh::test;

namespace {

// The village's ground: a 2 m grid, flat at y = 0 here, with a hill far off so that the
// grid's height range (and with it Bullet's precision) is the village's.
std::shared_ptr<HeightGrid> VillageGround(float slopeX = 0) {
    auto g = std::make_shared<HeightGrid>();
    g->samplesX = g->samplesZ = 41;
    g->size = {80, 80};
    for (int z = 0; z < 41; ++z)
        for (int x = 0; x < 41; ++x)
            g->heights.push_back(2.1f + slopeX * float(x) * 2 + (x > 38 ? 20.0f : 0));
    return g;
}

struct Drops : PhysicsFixture {
    TerrainCollider* ground = nullptr;
    void SetUp() override {
        ground = &Make("ground", {-40, -2.1f, -40}).AddComponent<TerrainCollider>();
        ground->grid = VillageGround();
    }
    Object& Item(Vec3 size, Vec3 at, Quat rotation) {
        Object& o = Box("item", at, size);
        o.SetRotation(rotation);
        Body(o, 0.5f);
        return o;
    }
};

// The sizes of the village's items: bread, bottle, apple, first-aid kit, planks, keys.
const Vec3 kItemSizes[] = {{0.28f, 0.12f, 0.14f}, {0.08f, 0.28f, 0.08f}, {0.09f, 0.09f, 0.09f},
                           {0.26f, 0.18f, 0.08f}, {1.2f, 0.04f, 0.16f},  {0.05f, 0.015f, 0.11f}};

TEST_F(Drops, DroppedFromAMetreEveryItemEndsOnTheGroundWherever) {
    int spot = 0;
    for (Vec3 size : kItemSizes)
        for (float fx : {0.1f, 0.5f, 0.93f, 1.37f})
            for (float fz : {0.05f, 0.71f, 1.5f}) {
                ++spot;
                const float x = 2 * float(spot % 7) - 7 + fx, z = 2 * float(spot / 7) - 8 + fz;
                Object& item =
                    Item(size, {x, 1 + size.y, z}, Quat::Euler(float(spot * 37 % 90), float(spot * 53), 0));
                LogCapture capture;
                Steps(100);
                SCOPED_TRACE(testing::Message() << "size " << size.x << "×" << size.y << "×" << size.z
                                                << " at " << x << ", " << z);
                EXPECT_FALSE(capture.ContainsSubstring("below the ground"));  // it never went through
                EXPECT_GT(item.Position().y, 0.0f);
                EXPECT_LT(item.Position().y, 0.7f);
                world.Destroy(&item);
                Steps(1);
            }
}

TEST_F(Drops, AnItemFoundBelowTheGroundIsPutBackOnItWithADiagnostic) {
    Object& item = Item({0.2f, 0.1f, 0.2f}, {3, 0.3f, 3}, Quat::Identity());
    Steps(5);
    LogCapture capture;
    item.SetPosition({3, -6, 3});  // as if it had slipped through
    Steps(1);
    EXPECT_GT(item.Position().y, 0.0f);
    EXPECT_LT(item.Position().y, 0.3f);
    EXPECT_TRUE(capture.ContainsSubstring("below the ground"));
    Steps(50);
    EXPECT_NEAR(item.Position().y, 0.05f, 0.02f);
}

TEST_F(Drops, TheDropPointClearsTheGroundAndWhatStandsOnIt) {
    Box("crate", {5, 0.25f, 5}, {1, 0.5f, 1});
    Object& item = Item({0.3f, 0.2f, 0.3f}, {0, 3, 0}, Quat::Identity());
    item.GetComponent<Rigidbody>()->SetKinematic(true);
    struct Case {
        const char* what;
        Vec3 point;
        float bottomAt;  // where the item's underside comes to rest
    };
    const Case cases[] = {
        {"on the flat, from the feet", {2, 0, 2}, 0},
        {"below the ground", {2, -1.5f, 2}, 0},
        {"in the air above it: put down", {2, 0.6f, 2}, 0},
        {"on a crate in front", {5, 0, 5}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 at = Physics::DropPoint(item, c.point);
        EXPECT_FLOAT_EQ(at.x, c.point.x);
        EXPECT_FLOAT_EQ(at.z, c.point.z);
        EXPECT_NEAR(at.y - 0.1f, c.bottomAt + 0.02f, 2e-3f);
    }
}

}  // namespace
