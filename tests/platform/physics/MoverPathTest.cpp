// A walk over rolling terrain, up a kerb, along a wall and through a jump, carrying a
// body under the walker as the hand does. The positions were recorded from the mover as
// it was before its sweeps stopped looking at the walker's own shapes: that change must
// only make the walk cheaper, never move it.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "PhysicsFixture.h"

using namespace kh;
using namespace kh::test;

namespace {

struct Leg {
    Vec3 velocity;  // m/s; y > 0 is a jump's rise
    int steps;
};

// Rolling ground a little like the village's hills: 2 m between samples.
std::shared_ptr<HeightGrid> Hills() {
    auto g = std::make_shared<HeightGrid>();
    g->samplesX = g->samplesZ = 41;
    g->size = {80, 80};
    g->heights.resize(41 * 41);
    for (int z = 0; z < 41; ++z)
        for (int x = 0; x < 41; ++x)
            g->heights[size_t(z) * 41 + size_t(x)] =
                1.5f * std::sin(float(x) * 0.35f) * std::cos(float(z) * 0.25f) + 0.04f * float(x);
    return g;
}

struct MoverPath : PhysicsFixture {};

TEST_F(MoverPath, WalksTheRecordedPath) {
    Make("terrain", {-40, 0, -40}).AddComponent<TerrainCollider>().grid = Hills();
    Box("kerb", {6, 0, 3}, {3, 2.4f, 3});
    Box("wall", {-4, 1, 8}, {0.5f, 6, 10}).SetRotation(Quat::Euler(0, 30, 0));
    Object& player = Make("player", {0, 3, 0});
    auto& mover = player.AddComponent<CharacterController>();
    mover.radius = 0.35f;
    mover.height = 1.8f;
    mover.center = {0, 0.9f, 0};
    Object& hand = Make("hand", {0.2f, 1.2f, 0.5f}, &player);
    hand.SetLayer(kIgnoreRaycastLayer);
    hand.AddComponent<BoxCollider>().size = {0.4f, 0.3f, 0.4f};
    Body(hand, 1, true);

    const Leg legs[] = {{{0, 0, 0}, 30},  {{4, 0, 1}, 60},   {{0, 0, 4}, 50},  {{-4, 0, 2}, 100},
                        {{-3, 6, -1}, 8}, {{-3, 0, -1}, 40}, {{2, 0, -4}, 70}, {{5, 0, 0}, 40}};
    // x, y, z every 20 steps.
    static const float kRecorded[][3] = {
#include "MoverPathRecorded.inc"
    };
    const bool record = std::getenv("KHUTOR_RECORD_PATH") != nullptr;
    size_t sample = 0;
    int step = 0;
    for (const Leg& leg : legs)
        for (int i = 0; i < leg.steps; ++i, ++step) {
            Vec3 v = leg.velocity;
            if (v.y <= 0) v.y = -2;  // the walker's press onto the ground
            mover.Move(v * 0.02f);
            Steps(1);
            if (step % 20 != 19) continue;
            Vec3 p = player.Position();
            if (record) {
                std::printf("        {%.5ff, %.5ff, %.5ff},\n", p.x, p.y, p.z);
                continue;
            }
            ASSERT_LT(sample, std::size(kRecorded));
            SCOPED_TRACE(testing::Message() << "step " << step);
            EXPECT_NEAR(p.x, kRecorded[sample][0], 1e-4f);
            EXPECT_NEAR(p.y, kRecorded[sample][1], 1e-4f);
            EXPECT_NEAR(p.z, kRecorded[sample][2], 1e-4f);
            ++sample;
        }
    if (!record) {
        EXPECT_EQ(sample, std::size(kRecorded));
    }
}

}  // namespace
