#pragma once
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace kh {

// Heights of a regular grid in metres above the terrain object's position, which is the
// grid's corner at x = 0, z = 0. Row by row along z: heights[z * samplesX + x].
struct HeightGrid {
    int samplesX = 0;
    int samplesZ = 0;
    Vec2 size{};  // world extent along x and z
    std::vector<float> heights;
};

// A heightfield ground. The terrain stays axis-aligned and unscaled: only the object's
// position places it.
class TerrainCollider : public Collider {
public:
    KH_COMPONENT(TerrainCollider)
    std::shared_ptr<const HeightGrid> grid;

    // World height of the ground at world (x, z), on the same triangles the physics uses;
    // points outside the grid take the nearest edge. The object's y when there is no grid.
    float SampleHeight(float x, float z) const;
    // Whether world (x, z) lies over the grid.
    bool Covers(float x, float z) const;

    void BuildShape(detail::ShapeBuild& out, Vec3 scale) const override;
};

}  // namespace kh
