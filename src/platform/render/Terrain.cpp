#include "platform/render/Terrain.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/render/detail/TerrainCache.h"

namespace kh {

Terrain::Terrain(const Terrain& o)
    : Component(o), terrainData(o.terrainData), materialTemplate(o.materialTemplate),
      detailObjectDensity(o.detailObjectDensity), detailObjectDistance(o.detailObjectDistance),
      treeDistance(o.treeDistance), drawTreesAndFoliage(o.drawTreesAndFoliage), castShadows(o.castShadows) {}

Terrain::~Terrain() = default;

float Terrain::SampleHeight(Vec3 worldPosition) const {
    if (!terrainData) return GetObject().Position().y;
    Vec3 origin = GetObject().Position();
    return origin.y + terrainData->SampleHeight(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

Terrain* Terrain::ActiveTerrain() {
    World* world = World::Current();
    for (Terrain* t : detail::Terrains().Items())
        if (&t->GetWorld() == world) return t;
    return nullptr;
}

bool Terrain::LocalBounds(Bounds& out) const {
    if (!terrainData) return false;
    out.min = {0, 0, 0};
    out.max = terrainData->Size();
    return true;
}

void Terrain::OnEnable() {
    // Switching the terrain off and on refreshes what it draws. The cache already
    // rebuilds whenever the data or the pose changed, so it is kept: a refresh of
    // unchanged ground and trees then costs the next frame nothing.
    detail::Terrains().Add(this);
}

void Terrain::OnDisable() { detail::Terrains().Remove(this); }

detail::TerrainCache& Terrain::Cache() const {
    if (!cache_) cache_ = std::make_shared<detail::TerrainCache>();
    cache_->Ensure(*this);
    return *cache_;
}

}  // namespace kh
