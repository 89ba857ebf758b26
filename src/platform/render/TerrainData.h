#pragma once
// The ground of a scene: a square height grid over `size` (x width, y height range,
// z length), the tree instances planted on it and its grass layer. Shared by the
// Terrain component (drawing) and whoever builds the scene; every change raises
// Version() so that the terrain rebuilds what it draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh {

class Mesh;
class Material;

struct TreePrototype {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    // Cheaper stand-in drawn beyond farDistance from the camera (none: always `mesh`).
    std::shared_ptr<const Mesh> farMesh;
    float farDistance = 60;
};

struct TreeInstance {
    Vec3 position;  // x and z in 0..1 of the terrain; y is taken from the ground
    float widthScale = 1;
    float heightScale = 1;
    float rotation = 0;  // degrees about y
    Color color = Color::White();
    int prototypeIndex = 0;
};

struct GrassLayer {
    Color healthyColor{0.30f, 0.55f, 0.18f, 1};
    Color dryColor{0.62f, 0.60f, 0.28f, 1};
    float minHeight = 0.25f, maxHeight = 0.6f;
    float minWidth = 0.25f, maxWidth = 0.5f;
    float clumpsPerSquareMetre = 2;  // at detail density 1
    float maxSlope = 0.6f;           // no grass where the ground's normal y is below 1 - maxSlope
};

class TerrainData {
public:
    // `resolution` samples a side (at least 2), all heights 0.
    TerrainData(int resolution, Vec3 size);

    int HeightmapResolution() const { return resolution_; }
    Vec3 Size() const { return size_; }
    uint64_t Version() const { return version_; }

    // Heights in 0..1 of Size().y; row-major, z rows of x samples.
    float GetHeight01(int x, int z) const;
    void SetHeight01(int x, int z, float h);
    void SetHeights(std::vector<float> heights01);
    // Ground height (world units above the terrain's origin) at a local point, bilinear.
    float SampleHeight(float localX, float localZ) const;
    Vec3 SampleNormal(float localX, float localZ) const;

    std::vector<TreePrototype> treePrototypes;
    const std::vector<TreeInstance>& TreeInstances() const { return trees_; }
    int TreeInstanceCount() const { return int(trees_.size()); }
    void SetTreeInstances(std::vector<TreeInstance> trees);
    void AddTreeInstance(const TreeInstance& tree);

    GrassLayer grass;
    // Where grass may grow: `resolution` cells a side, 0..255; empty = everywhere.
    void SetGrassMap(int resolution, std::vector<uint8_t> coverage);
    float GrassCoverage(float u, float v) const;
    // Call after editing `grass` or `treePrototypes` in place.
    void MarkChanged() { ++version_; }

private:
    int resolution_;
    Vec3 size_;
    std::vector<float> heights_;
    std::vector<TreeInstance> trees_;
    int grassMapResolution_ = 0;
    std::vector<uint8_t> grassMap_;
    uint64_t version_ = 1;
};

}  // namespace kh
