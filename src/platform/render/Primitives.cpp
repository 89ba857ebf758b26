/*
 * Builds vertices and triangles for simple solids and flat shapes, and keeps each finished mesh in
 * a process-wide map. A public method turns its arguments into a key and passes a building lambda
 * to Cached, which runs it on a new MeshBuilder if the key has no mesh yet. Round shapes describe
 * a side profile that Revolve sweeps about y, with Disc closing flat ends, while Box and Quad add
 * quads directly and Plane lays out its own vertex grid. A new argument that changes the geometry
 * must also go into the key.
 */
#include "platform/render/Primitives.h"

#include <cstdio>
#include <map>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace kh {

namespace {

using Cache = std::map<std::string, std::shared_ptr<const Mesh>>;

// A function-local static is built on first use, so a primitive may be requested during another
// file's static initialisation.
Cache& TheCache() {
    static Cache c;
    return c;
}

template <class Make>
std::shared_ptr<const Mesh> Cached(const char* kind, float a, float b, float c, int n, Make make) {
    char key[128];
    // The kind keeps shapes with equal numbers apart: Cylinder(0.5, 2, 24) gives
    // "Cylinder:0.5:2:0:24" and the same capsule "Capsule:0.5:2:0:24".
    std::snprintf(key, sizeof key, "%s:%g:%g:%g:%d", kind, double(a), double(b), double(c), n);
    auto& slot = TheCache()[key];
    if (!slot) {
        MeshBuilder builder;
        make(builder);
        slot = builder.Build(kind);
    }
    return slot;
}

// A surface of revolution about y: profile points (radius, y) with their 2D normals.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

// Sweeps the profile into count rings of segments + 1 vertices and joins neighbouring rings with
// two triangles per cell. The count must be at least 2 and segments at least 1, since both uv
// coordinates divide by them.
void Revolve(MeshBuilder& b, const ProfilePoint* profile, int count, int segments) {
    uint32_t start = 0;
    for (int j = 0; j < count; ++j) {
        // The last vertex repeats the first one's place on the circle but has u = 1 instead of 0,
        // so the texture does not run backwards across the closing cell.
        for (int i = 0; i <= segments; ++i) {
            float t = float(i) / float(segments);
            float a = t * 2 * kPi;
            float cs = std::cos(a), sn = std::sin(a);
            const ProfilePoint& p = profile[j];
            MeshVertex v;
            v.position = {p.radius * cs, p.y, p.radius * sn};
            v.normal = Vec3{p.normalRadial * cs, p.normalY, p.normalRadial * sn}.Normalized();
            v.uv = {t, float(j) / float(count - 1)};
            uint32_t idx = b.AddVertex(v);
            // The builder may already hold vertices, so indices count from the first one added
            // here; the arithmetic below relies on consecutive indices.
            if (j == 0 && i == 0) start = idx;
        }
    }
    uint32_t row = uint32_t(segments + 1);
    for (int j = 0; j + 1 < count; ++j)
        for (int i = 0; i < segments; ++i) {
            // With 24 segments a row is 25 vertices, so cell i = 2 of ring j = 1 has a = start +
            // 27 and c = start + 52, the same angle one ring further.
            uint32_t a = start + uint32_t(j) * row + uint32_t(i);
            uint32_t c = a + row;
            b.AddFacingTriangle(a, c, c + 1);
            b.AddFacingTriangle(a, c + 1, a + 1);
        }
}

// Makes a triangle fan around a centre vertex. It adds its own rim vertices instead of sharing
// those of Revolve, because the cap's flat normal differs from the side's and the edge must stay
// sharp.
void Disc(MeshBuilder& b, float radius, float y, float normalY, int segments) {
    MeshVertex centre;
    centre.position = {0, y, 0};
    centre.normal = {0, normalY, 0};
    centre.uv = {0.5f, 0.5f};
    uint32_t c = b.AddVertex(centre);
    uint32_t first = c + 1;
    for (int i = 0; i <= segments; ++i) {
        float a = float(i) / float(segments) * 2 * kPi;
        MeshVertex v = centre;
        v.position = {radius * std::cos(a), y, radius * std::sin(a)};
        v.uv = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        b.AddVertex(v);
    }
    for (int i = 0; i < segments; ++i) b.AddFacingTriangle(c, first + uint32_t(i), first + uint32_t(i) + 1);
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::Box(Vec3 size) {
    return Cached("Box", size.x, size.y, size.z, 0, [&](MeshBuilder& b) {
        Vec3 h = size * 0.5f;
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {1.0f, -1.0f}) {
                Vec3 n = axes[axis] * sign;
                // Putting the sign on u alone flips the cross product together with n; on both u
                // and v it would cancel out.
                Vec3 u = axes[(axis + 1) % 3] * sign, v = axes[(axis + 2) % 3];
                // cross(u, v) = n for this axis order.
                Vec3 c = Scale(n, h), uu = Scale(u, h), vv = Scale(v, h);
                b.AddQuad(c - uu - vv, c + uu - vv, c + uu + vv, c - uu + vv);
            }
    });
}

std::shared_ptr<const Mesh> Primitives::Plane(Vec2 size, int cells) {
    // Clamping before the key is made lets 0 and 1 cells share one mesh, and keeps the divisions
    // by cells valid.
    cells = cells < 1 ? 1 : cells;
    return Cached("Plane", size.x, size.y, 0, cells, [&](MeshBuilder& b) {
        uint32_t first = 0;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                float u = float(i) / float(cells), v = float(j) / float(cells);
                uint32_t idx = b.AddVertex({{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v}});
                if (i == 0 && j == 0) first = idx;
            }
        // Two cells a side give rows of 3, hence 9 vertices and 8 triangles.
        uint32_t row = uint32_t(cells + 1);
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) {
                uint32_t a = first + uint32_t(j) * row + uint32_t(i);
                b.AddFacingTriangle(a, a + row, a + row + 1);
                b.AddFacingTriangle(a, a + row + 1, a + 1);
            }
    });
}

std::shared_ptr<const Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    return Cached("Cylinder", radius, height, 0, segments, [&](MeshBuilder& b) {
        float h = height * 0.5f;
        ProfilePoint side[2] = {{radius, -h, 1, 0}, {radius, h, 1, 0}};
        Revolve(b, side, 2, segments);
        Disc(b, radius, h, 1, segments);
        Disc(b, radius, -h, -1, segments);
    });
}

std::shared_ptr<const Mesh> Primitives::Cone(float radius, float height, int segments) {
    return Cached("Cone", radius, height, 0, segments, [&](MeshBuilder& b) {
        float h = height * 0.5f;
        // Side normals lean up by the slope.
        float len = std::sqrt(height * height + radius * radius);
        // The normal is the slope turned by a right angle: radius 3 and height 4 give len 5 and a
        // normal of 0.8 outwards, 0.6 up.
        float nr = height / len, ny = radius / len;
        // The tiny tip radius keeps the top ring's vertices apart, so the triangles ending there
        // still have an area.
        ProfilePoint side[2] = {{radius, -h, nr, ny}, {0.0001f, h, nr, ny}};
        Revolve(b, side, 2, segments);
        Disc(b, radius, -h, -1, segments);
    });
}

std::shared_ptr<const Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    // Segments and rings share the key's one integer: 24 and 16 become 24016.
    return Cached("Sphere", radius, 0, 0, segments * 1000 + rings, [&](MeshBuilder& b) {
        std::vector<ProfilePoint> profile;
        for (int j = 0; j <= rings; ++j) {
            // Latitude runs from the south pole to the north; with 16 rings a step is 11.25
            // degrees and j = 8 is the equator.
            float phi = -kPi / 2 + kPi * float(j) / float(rings);
            float c = std::cos(phi), s = std::sin(phi);
            profile.push_back({radius * c, radius * s, c, s});
        }
        Revolve(b, profile.data(), int(profile.size()), segments);
    });
}

std::shared_ptr<const Mesh> Primitives::Capsule(float radius, float height, int segments) {
    return Cached("Capsule", radius, height, 0, segments, [&](MeshBuilder& b) {
        // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below
        // the diameter gives 0, which leaves a sphere.
        float half = std::max(0.0f, height * 0.5f - radius);
        std::vector<ProfilePoint> profile;
        int cap = std::max(2, segments / 4);
        for (int j = 0; j <= cap; ++j) {
            float phi = -kPi / 2 + kPi / 2 * float(j) / float(cap);
            profile.push_back({radius * std::cos(phi), -half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
        }
        // The lower cap ended at (radius, -half) and this one starts at (radius, half), so the
        // band Revolve puts between them is the straight wall.
        for (int j = 0; j <= cap; ++j) {
            float phi = kPi / 2 * float(j) / float(cap);
            profile.push_back({radius * std::cos(phi), half + radius * std::sin(phi), std::cos(phi), std::sin(phi)});
        }
        Revolve(b, profile.data(), int(profile.size()), segments);
    });
}

std::shared_ptr<const Mesh> Primitives::Quad(Vec2 size) {
    return Cached("Quad", size.x, size.y, 0, 0, [&](MeshBuilder& b) {
        float x = size.x * 0.5f, y = size.y * 0.5f;
        // cross(up, right) = -z: faces a camera looking along +z.
        b.AddQuad({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0});
    });
}

}  // namespace kh
