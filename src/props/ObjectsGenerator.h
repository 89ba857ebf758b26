#pragma once
// Scatters a random number of copies of one template over a plot of terrain when the
// scene starts: each stands on the ground, tilted with the slope, clear of every other
// object. The plot is a polygon of corner markers (only their x and z count); nothing is
// saved, every start scatters afresh. Copies are named after the template with their
// index ("Apple_0", "Apple_1", ...).
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Collider;
class Object;
class Terrain;

class ObjectsGenerator : public Component {
public:
    KH_COMPONENT(ObjectsGenerator)
    static constexpr int kAttempts = 100;

    Handle<Object> objectToSpawn;  // template; its local scale x sets the clearance
    int objectCountMin = 0;
    int objectCountMax = 0;  // excluded
    std::vector<Handle<Object>> polygonVerticesTransforms;
    Handle<Object> parentTransform;
    Handle<Terrain> terrain;
    std::vector<Handle<Object>> spawnedObjects;

    const std::vector<Handle<Object>>& PolygonVerticesTransforms() const { return polygonVerticesTransforms; }

    void Start() override;
    // Destroys the last scattering's copies and scatters anew.
    void Scatter();

    // Even-odd rule in the x-z plane.
    static bool InsidePolygon(const std::vector<Vec3>& corners, float x, float z);

private:
    Vec3 RandomPointInPolygon(const std::vector<Vec3>& corners) const;
    Vec3 FreePosition(const std::vector<Vec3>& corners);
    Vec3 NormalAt(Vec3 p) const;
    float HeightAt(float x, float z) const;
    std::vector<Collider*> overlaps_;  // kept between queries
};

}  // namespace kh
