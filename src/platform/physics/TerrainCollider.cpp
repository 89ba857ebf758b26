/*
 * Answers ground height questions on a height grid and builds the Bullet heightfield from the same
 * samples. Both start from the object's position and ignore its rotation and scale, so a sampled
 * height agrees with what bodies rest on. A grid that fails Usable counts as no ground at all.
 */
#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuild.h"

namespace kh {
namespace {

// At least two samples a side are needed for one cell; the divisions by samples - 1 and by size
// rely on this check.
bool Usable(const std::shared_ptr<const HeightGrid>& g) {
    return g && g->samplesX >= 2 && g->samplesZ >= 2 && g->size.x > 0 && g->size.y > 0 &&
           g->heights.size() == size_t(g->samplesX) * size_t(g->samplesZ);
}

}  // namespace

float TerrainCollider::SampleHeight(float x, float z) const {
    Vec3 origin = GetObject().Position();
    if (!Usable(grid)) return origin.y;
    const HeightGrid& g = *grid;
    // With 5 samples over 8 m, x 3 m from the corner gives gx = 1.5: cell 1, halfway across.
    float gx = std::clamp((x - origin.x) / g.size.x * float(g.samplesX - 1), 0.0f, float(g.samplesX - 1));
    float gz = std::clamp((z - origin.z) / g.size.y * float(g.samplesZ - 1), 0.0f, float(g.samplesZ - 1));
    // On the far edge gx is 4, but the last cell is 3; the cap gives fx = 1 there and keeps i + 1
    // inside the row.
    int i = std::min(int(gx), g.samplesX - 2);
    int j = std::min(int(gz), g.samplesZ - 2);
    float fx = gx - float(i), fz = gz - float(j);
    auto h = [&](int a, int b) { return g.heights[size_t(b) * size_t(g.samplesX) + size_t(a)]; };
    float h00 = h(i, j), h10 = h(i + 1, j), h01 = h(i, j + 1), h11 = h(i + 1, j + 1);
    // The physics splits every cell along the diagonal from (i + 1, j) to (i, j + 1).
    float y = fx + fz <= 1 ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                           : h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
    return origin.y + y;
}

bool TerrainCollider::Covers(float x, float z) const {
    if (!Usable(grid)) return false;
    Vec3 origin = GetObject().Position();
    return x >= origin.x && z >= origin.z && x <= origin.x + grid->size.x && z <= origin.z + grid->size.y;
}

void TerrainCollider::BuildShape(detail::ShapeBuild& out, Vec3) const {
    if (!Usable(grid)) {
        Log::Warning("TerrainCollider on '" + GetObject().Path() +
                     "' has no usable height grid; it collides with nothing");
        return;
    }
    const HeightGrid& g = *grid;
    auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(g.samplesX, g.samplesZ, g.heights.data(), *lo,
                                                             *hi, 1, false);
    shape->setLocalScaling(btVector3(g.size.x / float(g.samplesX - 1), 1, g.size.y / float(g.samplesZ - 1)));
    shape->buildAccelerator();
    // Bullet centres the field on its bounds; ours starts at the object's position.
    out.offset = detail::Translation({g.size.x * 0.5f, (*lo + *hi) * 0.5f, g.size.y * 0.5f});
    out.axisAligned = true;
    out.shape = std::move(shape);
    // Bullet keeps a pointer to the heights and does not copy them, so the grid must live as long
    // as the shape.
    out.keepAlive = grid;
}

}  // namespace kh
