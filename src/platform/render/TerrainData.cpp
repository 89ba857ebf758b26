/*
 * Stores the height grid, trees and grass map, and answers height, normal and coverage queries
 * between samples. The height and grass setters clamp heights to 0..1 and pad or cut arrays to the
 * grid's size, so readers only have to clamp their indices. Each accepted change raises the
 * version.
 */
#include "platform/render/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace kh {

TerrainData::TerrainData(int resolution, Vec3 size)
    : resolution_(std::max(2, resolution)), size_(size), heights_(size_t(resolution_) * size_t(resolution_), 0.0f) {}

float TerrainData::GetHeight01(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[size_t(z) * size_t(resolution_) + size_t(x)];
}

void TerrainData::SetHeight01(int x, int z, float h) {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return;
    heights_[size_t(z) * size_t(resolution_) + size_t(x)] = Clamp01(h);
    ++version_;
}

void TerrainData::SetHeights(std::vector<float> heights01) {
    heights01.resize(heights_.size(), 0.0f);
    for (float& h : heights01) h = Clamp01(h);
    heights_ = std::move(heights01);
    ++version_;
}

// Blends the four samples around the point. On a 200-wide grid of 129 samples, x = 101 gives fx =
// 64.64, so columns 64 and 65 mix with weight 0.64. At the far edge x0 + 1 lies past the grid, and
// GetHeight01 clamps it back.
float TerrainData::SampleHeight(float localX, float localZ) const {
    float fx = Clamp01(localX / size_.x) * float(resolution_ - 1);
    float fz = Clamp01(localZ / size_.z) * float(resolution_ - 1);
    int x0 = int(fx), z0 = int(fz);
    float tx = fx - float(x0), tz = fz - float(z0);
    float a = GetHeight01(x0, z0), b = GetHeight01(x0 + 1, z0);
    float c = GetHeight01(x0, z0 + 1), d = GetHeight01(x0 + 1, z0 + 1);
    float h = (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
    return h * size_.y;
}

Vec3 TerrainData::SampleNormal(float localX, float localZ) const {
    float step = size_.x / float(resolution_ - 1);
    float hl = SampleHeight(localX - step, localZ), hr = SampleHeight(localX + step, localZ);
    float hd = SampleHeight(localX, localZ - step), hu = SampleHeight(localX, localZ + step);
    // Uses the height differences across two steps, with 2 * step as the matching run. Ground
    // rising 1 per unit along x gives (-0.707, 0.707, 0).
    return Vec3{hl - hr, 2 * step, hd - hu}.Normalized();
}

void TerrainData::SetTreeInstances(std::vector<TreeInstance> trees) {
    trees_ = std::move(trees);
    ++version_;
}

void TerrainData::AddTreeInstance(const TreeInstance& tree) {
    trees_.push_back(tree);
    ++version_;
}

void TerrainData::SetGrassMap(int resolution, std::vector<uint8_t> coverage) {
    grassMapResolution_ = std::max(0, resolution);
    coverage.resize(size_t(grassMapResolution_) * size_t(grassMapResolution_), 0);
    grassMap_ = std::move(coverage);
    ++version_;
}

float TerrainData::GrassCoverage(float u, float v) const {
    if (grassMapResolution_ == 0) return 1;
    // u = 1 would give an index one past the last cell, hence the clamp.
    int x = std::clamp(int(u * float(grassMapResolution_)), 0, grassMapResolution_ - 1);
    int z = std::clamp(int(v * float(grassMapResolution_)), 0, grassMapResolution_ - 1);
    return float(grassMap_[size_t(z) * size_t(grassMapResolution_) + size_t(x)]) / 255.0f;
}

}  // namespace kh
