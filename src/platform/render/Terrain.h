#pragma once
// Draws a TerrainData at its object's position (the grid's corner; the object's
// rotation and scale are not used): the ground in
// chunks, the tree instances (instanced per prototype) and grass clumps (instanced,
// thinned by detailObjectDensity and shown up to detailObjectDistance from the
// camera). Switching the component off and on ("refresh") rebuilds what it draws
// when the data (its Version()) or the terrain's pose changed since it was built, and
// keeps it otherwise.
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/TerrainData.h"

namespace kh {

namespace detail {
struct TerrainCache;
}

class Terrain : public Component {
public:
    KH_COMPONENT(Terrain)
    Terrain() = default;
    explicit Terrain(std::shared_ptr<TerrainData> data) : terrainData(std::move(data)) {}
    Terrain(const Terrain& other);

    std::shared_ptr<TerrainData> terrainData;
    // The ground's material; none: a grassy default.
    std::shared_ptr<Material> materialTemplate;
    float detailObjectDensity = 1;   // 0..1 of the grass layer's clumps
    float detailObjectDistance = 80;  // world units
    float treeDistance = 2000;
    bool drawTreesAndFoliage = true;
    bool castShadows = true;

    // World y of the ground below a world point.
    float SampleHeight(Vec3 worldPosition) const;
    int TreeInstanceCount() const { return terrainData ? terrainData->TreeInstanceCount() : 0; }
    // The first active terrain of the current world.
    static Terrain* ActiveTerrain();

    bool LocalBounds(Bounds& out) const override;
    void OnEnable() override;
    void OnDisable() override;

    // Renderer use: what is built for drawing (made on demand, dropped on refresh).
    detail::TerrainCache& Cache() const;
    ~Terrain() override;

private:
    mutable std::shared_ptr<detail::TerrainCache> cache_;
};

}  // namespace kh
