/*
 * Scatter runs at start and can be called again. It clears the earlier copies, checks the setup,
 * then asks FreePosition for one place per copy. FreePosition draws points from
 * RandomPointInPolygon, lifts them to the terrain height and tests them against the physics
 * colliders. Both report failure with a zero vector, which the caller has to test before using the
 * point.
 */
#include "props/ObjectsGenerator.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Terrain.h"
#include "platform/util/Random.h"

namespace kh {

namespace {
// Recognises the "no place found" answer, with a small tolerance instead of an exact comparison.
bool IsZero(Vec3 v) {
    return v.SqrLength() < 1e-10f;
}
}  // namespace

void ObjectsGenerator::Start() {
    Scatter();
}

void ObjectsGenerator::Scatter() {
    // The old copies go before any check, so a bad setup leaves an empty plot. A copy already
    // destroyed elsewhere has an empty handle and is skipped.
    for (auto& copy : spawnedObjects)
        if (copy) GetWorld().Destroy(copy.Get());
    spawnedObjects.clear();

    const std::string where = "ObjectsGenerator on " + GetObject().Path();
    if (!objectToSpawn || !terrain) {
        Log::Error(where + ": no template or no terrain; nothing scattered");
        return;
    }
    std::vector<Vec3> corners;
    for (const auto& corner : polygonVerticesTransforms)
        if (corner) corners.push_back(corner->Position());
    if (corners.size() < 3) {
        Log::Error(where + ": a plot needs at least 3 corners, it has " + std::to_string(corners.size()) +
                   "; nothing scattered");
        return;
    }
    if (objectCountMin < 0) {
        Log::Error(where + ": objectCountMin " + std::to_string(objectCountMin) +
                   " is negative; nothing scattered");
        return;
    }
    if (objectCountMax <= objectCountMin)
        Log::Warning(where + ": objectCountMax " + std::to_string(objectCountMax) +
                     " is not above objectCountMin " + std::to_string(objectCountMin) +
                     "; scattering the minimum");
    // The upper bound is excluded: 3 and 6 give 3, 4 or 5 copies.
    const int count =
        objectCountMax <= objectCountMin ? objectCountMin : Random::Range(objectCountMin, objectCountMax);

    for (int i = 0; i < count; ++i) {
        const Vec3 p = FreePosition(corners);
        // A failed search costs this one copy; the loop goes on with the next.
        if (IsZero(p)) {
            Log::Warning("spawnPosition нет");
            continue;
        }
        const Quat turn = Quat::FromToRotation(Vec3::Up(), NormalAt(p));
        Object& copy = GetWorld().Instantiate(*objectToSpawn, p, turn, parentTransform.Get());
        // The index counts the copies made, not the loop's turns, so a skipped place leaves no gap
        // in the names.
        copy.SetName(objectToSpawn->Name() + "_" + std::to_string(spawnedObjects.size()));
        copy.SetActive(true);
        spawnedObjects.emplace_back(&copy);
    }
}

// Counts the edges crossed by a ray from the point towards +x; an odd number means inside. In the
// square (0,0) to (4,4), the point (1,1) crosses only the edge at x = 4, so it is inside.
bool ObjectsGenerator::InsidePolygon(const std::vector<Vec3>& corners, float x, float z) {
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec3 a = corners[i], b = corners[j];
        // An edge with equal z at both ends fails the first test, so the division never meets a
        // zero.
        if ((z < a.z) != (z < b.z) && x < a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z)) inside = !inside;
    }
    return inside;
}

// Draws from the corners' bounding box until a point falls inside the polygon, at most kAttempts
// times. It reads corners[0], so the list must not be empty.
Vec3 ObjectsGenerator::RandomPointInPolygon(const std::vector<Vec3>& corners) const {
    Vec3 lo = corners[0], hi = corners[0];
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), 0, std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), 0, std::max(hi.z, c.z)};
    }
    for (int i = 0; i < kAttempts; ++i) {
        const float x = Random::Range(lo.x, hi.x), z = Random::Range(lo.z, hi.z);
        if (InsidePolygon(corners, x, z)) return {x, 0, z};
    }
    return {};
}

Vec3 ObjectsGenerator::FreePosition(const std::vector<Vec3>& corners) {
    // Half the template's x scale: a scale of 2 keeps a clearance of 1.
    const float radius = objectToSpawn->LocalScale().x * 0.5f;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Vec3 q = RandomPointInPolygon(corners);
        if (IsZero(q)) {
            Log::Warning("randomPoint нет");
            continue;
        }
        const Vec3 p{q.x, HeightAt(q.x, q.z), q.z};
        Physics::OverlapSphere(p, radius, overlaps_);
        bool blocked = false;
        // The ground and the template's own children do not count as obstacles.
        for (const Collider* c : overlaps_)
            if (!c->GetObject().CompareTag("Terrain") && !c->GetObject().IsChildOf(*objectToSpawn))
                blocked = true;
        if (!blocked) return p;
    }
    return {};
}

float ObjectsGenerator::HeightAt(float x, float z) const {
    return terrain->SampleHeight({x, 0, z});
}

// Samples the height 0.1 back along x and z to get the slope. Ground rising 0.05 per 0.1 towards
// +x gives (-0.5, 1, 0) before normalising, which leans downhill.
Vec3 ObjectsGenerator::NormalAt(Vec3 p) const {
    const float h0 = HeightAt(p.x, p.z), hx = HeightAt(p.x - 0.1f, p.z), hz = HeightAt(p.x, p.z - 0.1f);
    const Vec3 n{(hx - h0) / 0.1f, 1, (hz - h0) / 0.1f};
    const float length = n.Length();
    return length > 1e-5f ? n / length : Vec3{};
}

}  // namespace kh
