// The ground: flat inside the ring road, rising into hills outside it, with the pond's
// bowl; grass everywhere except on the roads, the plot and under water.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/TerrainCollider.h"
#include "platform/render/Terrain.h"
#include "platform/render/TerrainData.h"
#include "platform/util/Noise.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {
namespace {

// The terrain's grid starts this far below the flat ground so that the pond's bowl fits.
constexpr float kGroundBase = -(kPondDepth + 0.5f);
constexpr float kHeightRange = kHillHeightMax - kGroundBase + 1;

float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

bool OnRoad(float x, float z) {
    for (const RoadStrip& r : kRoads)
        if (std::fabs(x - r.centre.x) <= r.lengthX / 2 + 1 && std::fabs(z - r.centre.z) <= r.lengthZ / 2 + 1)
            return true;
    return false;
}

bool GrassGrows(float x, float z) {
    if (OnRoad(x, z)) return false;
    if (x >= kPlotMinX - 1 && x <= kPlotMaxX + 1 && z >= kPlotMinZ - 1 && z <= kPlotMaxZ + 1) return false;
    float dx = x - kPondCentre.x, dz = z - kPondCentre.z;
    return std::sqrt(dx * dx + dz * dz) > kPondRadius;
}

}  // namespace

float GroundHeight(float x, float z) {
    float h = 0;
    float beyondFlat = std::max(std::fabs(x - kCentre.x), std::fabs(z - kCentre.z)) -
                       ((kRingMax - kRingMin) / 2 + kFlatMargin);
    if (beyondFlat > 0) {
        float hill = kHillHeightMin + (kHillHeightMax - kHillHeightMin) * Noise::Perlin(x * kHillNoiseScale, z * kHillNoiseScale);
        h = SmoothStep(0, kHillRise, beyondFlat) * hill;
    }
    float dx = x - kPondCentre.x, dz = z - kPondCentre.z;
    float r2 = (dx * dx + dz * dz) / (kPondRadius * kPondRadius);
    if (r2 < 1) h -= kPondDepth * (1 - r2);
    return h;
}

void BuildTerrain(SceneBuilder& b, Village& v) {
    // One grid of heights above the terrain's corner feeds both the drawing and the physics.
    auto grid = std::make_shared<HeightGrid>();
    grid->samplesX = grid->samplesZ = kHeightSamples;
    grid->size = {kWorldSize, kWorldSize};
    grid->heights.resize(size_t(kHeightSamples) * kHeightSamples);
    const float cell = kWorldSize / float(kHeightSamples - 1);
    for (int zi = 0; zi < kHeightSamples; ++zi)
        for (int xi = 0; xi < kHeightSamples; ++xi)
            grid->heights[size_t(zi) * kHeightSamples + xi] = GroundHeight(float(xi) * cell, float(zi) * cell) - kGroundBase;

    // The drawn ground is coarser than the physics grid: the same heights, every other sample.
    static_assert((kHeightSamples - 1) % (kDrawnHeightSamples - 1) == 0);
    constexpr int kStep = (kHeightSamples - 1) / (kDrawnHeightSamples - 1);
    auto data = std::make_shared<TerrainData>(kDrawnHeightSamples, Vec3{kWorldSize, kHeightRange, kWorldSize});
    std::vector<float> heights01(size_t(kDrawnHeightSamples) * kDrawnHeightSamples);
    for (int zi = 0; zi < kDrawnHeightSamples; ++zi)
        for (int xi = 0; xi < kDrawnHeightSamples; ++xi)
            heights01[size_t(zi) * kDrawnHeightSamples + xi] =
                grid->heights[size_t(zi * kStep) * kHeightSamples + size_t(xi * kStep)] / kHeightRange;
    data->SetHeights(std::move(heights01));

    constexpr int kGrassCells = 250;
    std::vector<uint8_t> grass(size_t(kGrassCells) * kGrassCells);
    const float grassCell = kWorldSize / kGrassCells;
    for (int zi = 0; zi < kGrassCells; ++zi)
        for (int xi = 0; xi < kGrassCells; ++xi)
            grass[size_t(zi) * kGrassCells + xi] =
                GrassGrows((float(xi) + 0.5f) * grassCell, (float(zi) + 0.5f) * grassCell) ? 255 : 0;
    data->SetGrassMap(kGrassCells, std::move(grass));

    SceneNode ground = b.Root("Terrain").KeyName();
    ground.At({0, kGroundBase, 0});
    v.terrain = &ground.Add<Terrain>(data);
    // Grass is most of what a frame draws: thin enough to keep the frame rate on a phone.
    v.terrain->detailObjectDensity = kGrassDensity;
    v.terrain->detailObjectDistance = kGrassDistance;
    ground.Add<TerrainCollider>().grid = std::move(grid);
}

}  // namespace kh::village
