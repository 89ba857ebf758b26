// A stack thrown out of the backpack lands on the ground in front of the player, on a
// hillside as on the flat, and never starts inside the hill.
#include <gtest/gtest.h>

#include <cmath>

#include "inventory/Item.h"
#include "inventory/Slot.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"

namespace kh::test {
namespace {

// A hillside rising along +z at `degrees`, 2 m between samples as in the village.
std::shared_ptr<HeightGrid> Hillside(float degrees) {
    auto g = std::make_shared<HeightGrid>();
    g->samplesX = g->samplesZ = 41;
    g->size = {80, 80};
    const float rise = std::tan(degrees * kDeg2Rad) * 2;
    for (int z = 0; z < 41; ++z)
        for (int x = 0; x < 41; ++x) g->heights.push_back(40 + rise * float(z));
    return g;
}

struct ThrowCase {
    float slopeDegrees;
    float facingDegrees;  // 0 faces up the hill
    Vec3 itemSize;
};

TEST(ThrowTest, AThrownStackLandsOnTheGroundInFrontOfThePlayer) {
    const Vec3 bread{0.28f, 0.12f, 0.14f}, keys{0.05f, 0.015f, 0.11f}, planks{1.2f, 0.04f, 0.16f};
    const ThrowCase cases[] = {
        {0, 0, bread},  {0, 90, keys},   {15, 0, bread},    {15, 180, planks},
        {30, 0, keys},  {30, 0, planks}, {30, 45, bread},   {30, 180, keys},
        {35, 0, bread}, {35, 90, keys},  {35, 200, planks},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.slopeDegrees << "° slope, facing " << c.facingDegrees << "°, item " << c.itemSize.x
                     << "×" << c.itemSize.y << "×" << c.itemSize.z);
        World world;
        world.AddSystem<PhysicsWorld>();
        Object& hill = world.CreateObject("hill");
        hill.SetPosition({-40, -40, -40});
        auto& terrain = hill.AddComponent<TerrainCollider>();
        terrain.grid = Hillside(c.slopeDegrees);

        Object& player = world.CreateObject("player");
        player.SetPosition({0, terrain.SampleHeight(0, 0), 0});
        player.SetRotation(Quat::Euler(0, c.facingDegrees, 0));

        Object& slotObject = world.CreateObject("slot");
        world.CreateObject("label", &slotObject);
        auto& slot = slotObject.AddComponent<Slot>();
        Object& stack = world.CreateObject("stack");
        stack.AddComponent<BoxCollider>().size = c.itemSize;
        stack.AddComponent<Rigidbody>().mass = 0.5f;
        auto& item = stack.AddComponent<Item>();
        item.MakeStored();
        slot.Store(item);
        world.Frame(0.02f);

        LogCapture log;
        slot.DropItem(player);
        for (int i = 0; i < 150; ++i) world.Frame(0.02f);

        const Vec3 at = stack.Position();
        const float ground = terrain.SampleHeight(at.x, at.z);
        EXPECT_FALSE(log.ContainsSubstring("below the ground"));  // it never started inside the hill
        EXPECT_GT(at.y, ground);
        EXPECT_LT(at.y, ground + 0.7f);
        const Vec3 ahead = player.Position() + player.Forward() * 2.0f;
        EXPECT_LT(Vec2(at.x - ahead.x, at.z - ahead.z).Length(), 6.0f);  // it may slide down a steep hill
    }
}

}  // namespace
}  // namespace kh::test
