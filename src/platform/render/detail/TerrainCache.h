#pragma once
// What a Terrain draws, built from its TerrainData on demand: ground chunks, tree
// batches per prototype and grass cells (generated lazily as the camera nears them).
// CPU-side only; GPU buffers are filled by the renderer on first draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/detail/GpuSlots.h"
#include "platform/render/detail/InstanceRecord.h"

namespace kh {
class Terrain;
class TerrainData;
}  // namespace kh

namespace kh::detail {

// A square of the ground at three levels of detail (every sample, every 2nd, every
// 4th), each with skirts hanging down its edges so neighbours of different detail
// leave no cracks.
struct TerrainChunk {
    static constexpr int kLevels = 3;
    std::shared_ptr<Mesh> meshes[kLevels];  // world coordinates
    Bounds bounds;                          // world
};

struct GrassCell {
    Bounds bounds;  // world, grass height included
    bool built = false;
    std::vector<GrassInstance> instances;  // random order: any prefix is an even thinning
    GpuBufferSlot gpu;
};

// The trees of one prototype standing in one square of the terrain. Beyond the
// prototype's far distance the whole square is one merged mesh of far stand-ins (trees
// never move): the software renderer pays per instance, not per vertex.
struct TreeBatch {
    int prototype = 0;
    std::vector<InstanceRecord> records;  // world
    std::vector<Vec4> spheres;            // per record: world centre and radius, for culling
    Bounds bounds;
    std::shared_ptr<Mesh> farMerged;      // made on first need
};

struct TerrainCache {
    uint64_t dataVersion = 0;
    uint64_t transformVersion = 0;
    const TerrainData* data = nullptr;
    Vec3 origin;
    std::vector<TerrainChunk> chunks;
    int grassCellsPerSide = 0;
    float grassCellSize = 16;
    std::vector<std::unique_ptr<GrassCell>> grass;
    std::vector<std::unique_ptr<TreeBatch>> trees;
    std::shared_ptr<Material> defaultMaterial;

    // Rebuilds when the data or the terrain's pose changed.
    void Ensure(const Terrain& terrain);
    void EnsureGrassCell(GrassCell& cell, int index) const;
    // The batch's far stand-ins merged into one mesh (none without a far mesh).
    const Mesh* FarMerged(TreeBatch& batch) const;
    static constexpr float kTreeSquare = 64;
};

// The grass clump: three blades, 1 unit tall, vertex colour darker at the root.
std::shared_ptr<const Mesh> GrassClumpMesh();

}  // namespace kh::detail
