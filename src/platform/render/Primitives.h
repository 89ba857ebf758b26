#pragma once
// Procedural primitive meshes, centred on the origin with y up. Every face's winding
// matches its normal (cross(b - a, c - a) points outwards). Results are cached per
// size, so asking twice for the same primitive gives the same shared mesh.
#include <memory>

#include "platform/base/Math.h"
#include "platform/render/Mesh.h"

namespace kh {

class Primitives {
public:
    static std::shared_ptr<const Mesh> Box(Vec3 size = {1, 1, 1});
    // Flat rectangle in the x-z plane facing +y, `cells` quads a side.
    static std::shared_ptr<const Mesh> Plane(Vec2 size = {10, 10}, int cells = 1);
    // Upright, from -height/2 to +height/2, with caps.
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    static std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // `height` is the full height including both half-spheres.
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24);
    // Upright quad in the x-y plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<const Mesh> Quad(Vec2 size = {1, 1});
};

}  // namespace kh
