/*
 * Turns a terrain's heights, trees and grass settings into world-space meshes and instance lists
 * on the CPU. Ensure compares the data pointer and two version numbers and, on a change, rebuilds
 * every ground chunk and tree batch, while grass cells get only their bounds. Cell contents and
 * merged far trees are filled in later by EnsureGrassCell and FarMerged. Both rely on the data
 * pointer and grid that Ensure stored, so Ensure has to run before them. Because positions are
 * baked in world coordinates, moving the terrain costs a full rebuild too.
 */
#include "platform/render/detail/TerrainCache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"
#include "platform/render/Texture.h"

namespace kh::detail {

namespace {

constexpr int kChunkCells = 16;  // small enough that a lamp lights few of them

// Small deterministic generator: grass looks the same every run and after a refresh.
struct Rng {
    // Must not be zero: the shifts in Next would keep it zero and every draw would be 0.
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 1013904223u) {}
    // The low 24 bits over 2^24 give a value from 0 up to, but not including, 1; 24 bits fit a
    // float exactly.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state & 0xFFFFFF) / float(0x1000000);
    }
};

// Hashes a grid position to 0..1, both ends included. GroundVertex passes x / 3 and z / 3, so
// blocks of 3 by 3 samples share one variation.
float Hash2(int x, int z) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Ground colour: grass on the flat, earth on slopes, a little variation.
Color GroundColor(float normalY, float variation) {
    Color grass{0.36f + 0.08f * variation, 0.52f + 0.08f * variation, 0.22f, 1};
    Color earth{0.45f, 0.37f, 0.27f, 1};
    // A normal y of 0.93 or more is all grass, 0.73 or less all earth, and 0.83 an even mix.
    float slope = Clamp01((0.93f - normalY) / 0.2f);
    return Color::Lerp(grass, earth, slope);
}

// Neighbours are taken one sample away whatever the chunk's step, so a sample has the same normal
// and colour at every level of detail.
MeshVertex GroundVertex(const TerrainData& data, Vec3 origin, int x, int z) {
    int res = data.HeightmapResolution();
    Vec3 size = data.Size();
    float dx = size.x / float(res - 1), dz = size.z / float(res - 1);
    float lx = float(x) * dx, lz = float(z) * dz;
    MeshVertex v;
    v.position = origin + Vec3{lx, data.GetHeight01(x, z) * size.y, lz};
    float hl = data.GetHeight01(x - 1, z), hr = data.GetHeight01(x + 1, z);
    float hd = data.GetHeight01(x, z - 1), hu = data.GetHeight01(x, z + 1);
    // Slope is the height difference over two sample spacings. With size.y = 100, dx = 1 and hl -
    // hr = 0.02, x becomes 0.02 * 100 / 2 = 1, a 45 degree slope.
    v.normal = Vec3{(hl - hr) * size.y / (2 * dx), 1, (hd - hu) * size.y / (2 * dz)}.Normalized();
    v.uv = {lx / size.x, lz / size.z};
    v.color = PackColor(GroundColor(v.normal.y, Hash2(x / 3, z / 3)));
    return v;
}

// Samples x0..x1, z0..z1 taking every `step`-th one.
std::shared_ptr<Mesh> BuildChunk(const TerrainData& data, Vec3 origin, int x0, int z0, int x1, int z1, int step) {
    MeshBuilder b;
    // Counts samples, not cells: 16 cells at step 4 give 5 samples, the last on x1, which is also
    // the next chunk's x0.
    int w = (x1 - x0) / step + 1, h = (z1 - z0) / step + 1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) b.AddVertex(GroundVertex(data, origin, x0 + i * step, z0 + j * step));
    for (int j = 0; j + 1 < h; ++j)
        for (int i = 0; i + 1 < w; ++i) {
            uint32_t a = uint32_t(j * w + i);
            uint32_t up = a + uint32_t(w);
            b.AddFacingTriangle(a, up, up + 1);
            b.AddFacingTriangle(a, up + 1, a + 1);
        }
    // Skirts: each edge's samples again, lower, joined to the edge by a two-sided strip.
    float drop = std::max(1.0f, data.Size().y * 0.05f) * float(step);
    // The drop grows with the step because coarser edges stray further from the true ground: with
    // size.y = 100 it is 5, 10 and 20 for steps 1, 2 and 4. The index callback maps the k-th
    // sample of an edge to its vertex.
    auto skirt = [&](int count, auto index) {
        for (int k = 0; k + 1 < count; ++k) {
            uint32_t a = index(k), c = index(k + 1);
            // These are copies, so the edge itself stays put, and the lowered vertices keep its
            // normal, uv and colour and shade alike.
            MeshVertex lowA = b.Vertex(a), lowC = b.Vertex(c);
            lowA.position.y -= drop;
            lowC.position.y -= drop;
            uint32_t la = b.AddVertex(lowA), lc = b.AddVertex(lowC);
            b.AddTriangle(a, c, lc);
            b.AddTriangle(a, lc, la);
            b.AddTriangle(a, lc, c);
            b.AddTriangle(a, la, lc);
        }
    };
    // First row, last row, first column, last column. Skirt vertices are appended after the grid,
    // so these indices stay valid throughout.
    skirt(w, [&](int k) { return uint32_t(k); });
    skirt(w, [&](int k) { return uint32_t((h - 1) * w + k); });
    skirt(h, [&](int k) { return uint32_t(k * w); });
    skirt(h, [&](int k) { return uint32_t(k * w + w - 1); });
    return b.Build("TerrainChunk");
}

}  // namespace

// Built on the first call; later calls share the same mesh.
std::shared_ptr<const Mesh> GrassClumpMesh() {
    static std::shared_ptr<const Mesh> mesh = [] {
        MeshBuilder b;
        for (int i = 0; i < 3; ++i) {
            // Blades stand 60 degrees apart. Each leans at right angles to its width, the middle
            // one the opposite way.
            float a = float(i) * kPi / 3 + 0.3f;
            Vec3 across{std::cos(a) * 0.14f, 0, std::sin(a) * 0.14f};
            Vec3 lean = Vec3{-across.z, 0, across.x} * 0.35f * (i == 1 ? -1.0f : 1.0f);
            Vec3 offset = Vec3{std::cos(a * 2.3f), 0, std::sin(a * 2.3f)} * 0.15f;
            uint32_t root = PackColor({0.55f, 0.6f, 0.5f, 1}), tip = PackColor({1.1f, 1.1f, 1.0f, 1});
            // Normals point up so the blades light like the ground they stand on.
            Vec3 up{0, 1, 0};
            // One tapered triangle per blade: the software renderer pays per triangle.
            uint32_t v0 = b.AddVertex({offset - across, up, {0, 0}, root});
            uint32_t v1 = b.AddVertex({offset + across, up, {1, 0}, root});
            uint32_t v2 = b.AddVertex({offset + lean + Vec3{0, 1, 0}, up, {0.5f, 1}, tip});
            b.AddTriangle(v0, v1, v2);
        }
        return std::shared_ptr<const Mesh>(b.Build("GrassClump"));
    }();
    return mesh;
}

void TerrainCache::Ensure(const Terrain& terrain) {
    const TerrainData* d = terrain.terrainData.get();
    uint64_t tv = terrain.GetObject().TransformVersion();
    // The pointers are compared first, so a null pointer is never asked for its version.
    if (d == data && (!d || d->Version() == dataVersion) && tv == transformVersion) return;
    data = d;
    transformVersion = tv;
    chunks.clear();
    grass.clear();
    trees.clear();
    // Without data the lists stay empty and data is null, which EnsureGrassCell checks.
    if (!d) return;
    dataVersion = d->Version();
    origin = terrain.GetObject().Position();
    // Does not depend on the terrain data, so it is made once and survives rebuilds.
    if (!defaultMaterial) {
        defaultMaterial = Material::Create("Terrain", "Mobile/Diffuse");
        defaultMaterial->SetMainTexture(Texture::Noise(128, 8, {0.78f, 0.78f, 0.74f, 1}, {1.05f, 1.05f, 1.0f, 1}),
                                        {0.25f, 0.25f}, true);
    }

    int res = d->HeightmapResolution();
    // Stops before the last sample, which can only end a chunk: 65 samples give starts at 0, 16,
    // 32 and 48.
    for (int z0 = 0; z0 < res - 1; z0 += kChunkCells)
        for (int x0 = 0; x0 < res - 1; x0 += kChunkCells) {
            int x1 = std::min(res - 1, x0 + kChunkCells), z1 = std::min(res - 1, z0 + kChunkCells);
            TerrainChunk c;
            for (int level = 0; level < TerrainChunk::kLevels; ++level)
                c.meshes[level] = BuildChunk(*d, origin, x0, z0, x1, z1, 1 << level);
            // The vertices already hold world positions, so the mesh's local bounds are world
            // bounds.
            c.bounds = c.meshes[0]->LocalBounds();
            chunks.push_back(std::move(c));
        }

    Vec3 size = d->Size();
    // The grid is square and sized by the longer side: 100 by 40 with cells of 16 gives 7 per
    // side. Cells wholly past the short side stay empty, since EnsureGrassCell drops points
    // outside the terrain.
    grassCellsPerSide = std::max(1, int(std::ceil(std::max(size.x, size.z) / grassCellSize)));
    for (int i = 0; i < grassCellsPerSide * grassCellsPerSide; ++i) {
        auto cell = std::make_unique<GrassCell>();
        float cx = float(i % grassCellsPerSide) * grassCellSize, cz = float(i / grassCellsPerSide) * grassCellSize;
        // Nine samples (corners, edge middles, centre) estimate the height range; the margin of 1
        // below and above allows for ground between them.
        float h0 = 1e9f, h1 = -1e9f;
        for (float fz = 0; fz <= 1.0f; fz += 0.5f)
            for (float fx = 0; fx <= 1.0f; fx += 0.5f) {
                float h = d->SampleHeight(cx + fx * grassCellSize, cz + fz * grassCellSize);
                h0 = std::min(h0, h);
                h1 = std::max(h1, h);
            }
        cell->bounds.min = origin + Vec3{cx, h0 - 1, cz};
        cell->bounds.max = origin + Vec3{cx + grassCellSize, h1 + d->grass.maxHeight + 1, cz + grassCellSize};
        grass.push_back(std::move(cell));
    }

    int squares = std::max(1, int(std::ceil(std::max(size.x, size.z) / kTreeSquare)));
    // Flat table by prototype, then row, then column. A batch is made only when a tree lands in
    // its square.
    std::vector<TreeBatch*> byKey(d->treePrototypes.size() * size_t(squares) * size_t(squares), nullptr);
    for (const TreeInstance& t : d->TreeInstances()) {
        if (t.prototypeIndex < 0 || t.prototypeIndex >= int(d->treePrototypes.size())) continue;
        const auto& proto = d->treePrototypes[size_t(t.prototypeIndex)];
        float lx = Clamp01(t.position.x) * size.x, lz = Clamp01(t.position.z) * size.z;
        // The minimum catches trees on the far edge: on a side of 128 there are 2 squares, and 128
        // / 64 = 2 has to become 1.
        int sx = std::min(squares - 1, int(lx / kTreeSquare)), sz = std::min(squares - 1, int(lz / kTreeSquare));
        // A reference, so the assignment below also fills the table for the next tree of this
        // square.
        TreeBatch*& batch = byKey[(size_t(t.prototypeIndex) * size_t(squares) + size_t(sz)) * size_t(squares) + size_t(sx)];
        if (!batch) {
            trees.push_back(std::make_unique<TreeBatch>());
            batch = trees.back().get();
            batch->prototype = t.prototypeIndex;
        }
        Vec3 at = origin + Vec3{lx, d->SampleHeight(lx, lz), lz};
        Mat4 m = Mat4::TRS(at, Quat::Euler(0, t.rotation, 0), {t.widthScale, t.heightScale, t.widthScale});
        batch->records.push_back(MakeInstance(m, t.color));
        Bounds local = proto.mesh ? proto.mesh->LocalBounds() : Bounds{};
        // A prototype without a mesh still counts as a point at the tree's foot.
        if (local.IsEmpty()) local.Encapsulate(Vec3{});
        Bounds world = TransformBounds(local, m);
        batch->bounds.Encapsulate(world);
        Vec3 c = world.Center();
        // Half the box's diagonal, so the sphere encloses the box. Pushed along with the record,
        // so both lists share indices.
        batch->spheres.push_back({c.x, c.y, c.z, world.Size().Length() * 0.5f});
    }
}

// The mesh belongs to the batch, so the returned pointer lasts only until Ensure rebuilds the
// trees. The records hold world matrices, which puts the merged mesh in world coordinates.
const Mesh* TerrainCache::FarMerged(TreeBatch& batch) const {
    if (batch.farMerged) return batch.farMerged.get();
    const auto& proto = data->treePrototypes[size_t(batch.prototype)];
    if (!proto.farMesh) return nullptr;
    MeshBuilder b;
    for (const InstanceRecord& r : batch.records) {
        Mat4 m;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) m.at(row, col) = r.rows[row * 4 + col];
        // Red sits in the lowest byte and alpha in the highest.
        Color tint{float(r.tint & 255) / 255.0f, float((r.tint >> 8) & 255) / 255.0f,
                   float((r.tint >> 16) & 255) / 255.0f, float(r.tint >> 24) / 255.0f};
        b.Add(*proto.farMesh, m, tint);
    }
    batch.farMerged = b.Build("TreesFar");
    return batch.farMerged.get();
}

void TerrainCache::EnsureGrassCell(GrassCell& cell, int index) const {
    if (cell.built || !data) return;
    // Set before filling, so a cell that ends up empty is not tried again.
    cell.built = true;
    const GrassLayer& g = data->grass;
    Vec3 size = data->Size();
    float cx = float(index % grassCellsPerSide) * grassCellSize, cz = float(index / grassCellsPerSide) * grassCellSize;
    int candidates = int(grassCellSize * grassCellSize * g.clumpsPerSquareMetre);
    // Seeded by the cell index alone, so a cell gets the same draws on every rebuild.
    Rng rng(uint32_t(index) + 17u);
    cell.instances.reserve(size_t(candidates));
    for (int i = 0; i < candidates; ++i) {
        float lx = cx + rng.Next() * grassCellSize, lz = cz + rng.Next() * grassCellSize;
        // All six numbers are drawn before any test, so rejecting one clump does not shift the
        // numbers of those after it.
        float keep = rng.Next(), shade = rng.Next(), tall = rng.Next(), turn = rng.Next();
        if (lx >= size.x || lz >= size.z) continue;
        // keep stays below 1, so coverage 1 keeps every clump and coverage 0 none.
        if (keep >= data->GrassCoverage(lx / size.x, lz / size.z)) continue;
        // A maxSlope of 0.3 demands a normal y of at least 0.7, roughly 45 degrees.
        if (data->SampleNormal(lx, lz).y < 1 - g.maxSlope) continue;
        // Squaring favours the healthy colour: a shade of 0.5 is only a quarter dry.
        Color c = Color::Lerp(g.healthyColor, g.dryColor, shade * shade);
        float h = g.minHeight + (g.maxHeight - g.minHeight) * tall;
        cell.instances.push_back(
            {origin.x + lx, origin.y + data->SampleHeight(lx, lz), origin.z + lz, h, c.r, c.g, c.b, turn * 2 * kPi});
    }
}

}  // namespace kh::detail
