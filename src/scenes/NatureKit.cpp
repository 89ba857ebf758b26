/*
 * Builds low-poly plants from simple solids gathered in a KitMesh, which Build turns into a model.
 * Each tree function makes either a detailed mesh or, for far, one plain shape of similar outline,
 * and TreePrototypes pairs the two. Tree meshes are built anew by each call, while the bush and
 * the flowers are built on first request and kept.
 */
#include "scenes/NatureKit.h"

#include <cmath>

#include "platform/render/Mesh.h"
#include "scenes/ArtMaterials.h"

namespace kh {
namespace {

using M = ArtMaterials;

constexpr Color kBirchBark{0.93f, 0.92f, 0.88f}, kBirchMark{0.15f, 0.14f, 0.13f}, kBirchLeaves{0.42f, 0.62f, 0.25f};
constexpr Color kPineBark{0.45f, 0.3f, 0.2f}, kPineNeedles{0.13f, 0.32f, 0.2f};
constexpr Color kAppleBark{0.38f, 0.28f, 0.2f}, kAppleLeaves{0.3f, 0.52f, 0.22f}, kAppleFruit{0.82f, 0.15f, 0.1f};

// A crown of a few overlapping lumps, so that it does not read as one ball.
void Crown(KitMesh& k, Vec3 centre, float radius, Color leaves, int segments) {
    k.Sphere(M::Paint(), centre, {radius, radius * 1.1f, radius}, segments, leaves);
    // Offsets and lump size are fractions of the radius, so a crown keeps its form at any size.
    // The lumps' shades run 0.88, 0.96 and 1.04 of the leaf colour, which sets them apart.
    const Vec3 lumps[3] = {{0.55f, -0.25f, 0.2f}, {-0.45f, -0.1f, -0.4f}, {-0.1f, 0.45f, 0.45f}};
    for (int i = 0; i < 3; ++i)
        k.Sphere(M::Paint(), centre + lumps[i] * radius, Vec3{1, 1, 1} * radius * 0.62f, segments, leaves * (0.88f + 0.08f * float(i)));
}

std::shared_ptr<const Mesh> Birch(bool far) {
    KitMesh k;
    if (far) {
        k.Sphere(M::Paint(), {0, 5.6f, 0}, {1.9f, 2.6f, 1.9f}, 5, kBirchLeaves);
        return k.Build("BirchFar").mesh;
    }
    k.Cylinder(M::Paint(), {0, 0, 0}, 0.15f, 5.5f, 7, kBirchBark);
    // At radius 0.155 the marks stand just proud of the 0.15 trunk; at equal radii the two
    // surfaces would coincide and flicker.
    for (int i = 0; i < 5; ++i)  // the dark marks of birch bark
        k.Cylinder(M::Paint(), {0, 0.5f + 0.85f * float(i), 0}, 0.155f, 0.12f, 7, kBirchMark);
    Crown(k, {0, 5.4f, 0}, 1.7f, kBirchLeaves, 7);
    k.Sphere(M::Paint(), {0.3f, 7.0f, -0.2f}, {1.1f, 1.2f, 1.1f}, 6, kBirchLeaves * 1.05f);
    return k.Build("Birch").mesh;
}

std::shared_ptr<const Mesh> Pine(bool far) {
    KitMesh k;
    if (far) {
        k.Cone(M::Paint(), {0, 1.2f, 0}, 2.0f, 7.9f, 5, kPineNeedles);
        return k.Build("PineFar").mesh;
    }
    k.Cylinder(M::Paint(), {0, 0, 0}, 0.2f, 3, 7, kPineBark);
    // Going up, the tiers narrow from 2.1 to 0.84. Each sits 1.5 above the last but is 2.8 tall,
    // so they overlap and leave no gap.
    for (int i = 0; i < 4; ++i)
        k.Cone(M::Paint(), {0, 1.6f + 1.5f * float(i), 0}, 2.1f - 0.42f * float(i), 2.8f, 9, kPineNeedles * (0.9f + 0.05f * float(i)));
    return k.Build("Pine").mesh;
}

std::shared_ptr<const Mesh> Apple(bool far) {
    KitMesh k;
    if (far) {
        k.Sphere(M::Paint(), {0, 2.6f, 0}, {2.0f, 1.5f, 2.0f}, 5, kAppleLeaves);
        return k.Build("AppleFar").mesh;
    }
    k.Cylinder(M::Paint(), {0, 0, 0}, 0.16f, 1.8f, 7, kAppleBark);
    k.Cylinder(M::Paint(), {0, 1.4f, 0}, 0.08f, 1.2f, 5, kAppleBark, {0, 0, 35});
    Crown(k, {0, 2.7f, 0}, 1.5f, kAppleLeaves, 7);
    for (int i = 0; i < 9; ++i) {
        // A turn of 2.4 radians, about 137 degrees, keeps the apples from lining up, and 1.55 puts
        // them just outside the crown's 1.5 radius, where they show.
        float a = float(i) * 2.4f, y = 2.2f + 0.25f * float(i % 4);
        k.Sphere(M::Paint(), {std::cos(a) * 1.55f, y, std::sin(a) * 1.55f}, {0.1f, 0.1f, 0.1f}, 4, kAppleFruit);
    }
    return k.Build("Apple").mesh;
}

}  // namespace

std::vector<TreePrototype> NatureKit::TreePrototypes() {
    // The order must follow the TreeKind enumerators.
    return {{Birch(false), M::Paint(), Birch(true), 70},
            {Pine(false), M::Paint(), Pine(true), 70},
            {Apple(false), M::Paint(), Apple(true), 60}};
}

// Repeats the radii of the trunk cylinders above, so change both together.
float NatureKit::TrunkRadius(TreeKind kind) { return kind == TreeKind::Birch ? 0.15f : kind == TreeKind::Pine ? 0.2f : 0.16f; }

float NatureKit::TrunkHeight(TreeKind kind) { return kind == TreeKind::Apple ? 1.8f : 3.0f; }

KitModel NatureKit::Bush() {
    static const KitModel model = [] {
        KitMesh k;
        Crown(k, {0, 0.55f, 0}, 0.7f, {0.24f, 0.45f, 0.2f}, 7);
        return k.Build("Bush");
    }();
    return model;
}

KitModel NatureKit::Flowers() {
    static const KitModel model = [] {
        KitMesh k;
        const Color petals[4] = {{0.95f, 0.85f, 0.2f}, {0.95f, 0.95f, 0.95f}, {0.6f, 0.35f, 0.85f}, {0.9f, 0.3f, 0.35f}};
        for (int i = 0; i < 8; ++i) {
            // The square root spreads the flowers evenly over the disc: the first stands at the
            // centre, the last about 0.42 out.
            float a = float(i) * 2.39996f, r = 0.45f * std::sqrt(float(i) / 8.0f);
            float x = std::cos(a) * r, z = std::sin(a) * r, h = 0.3f + 0.08f * float(i % 3);
            k.Box(M::Paint(), {x, h / 2, z}, {0.02f, h, 0.02f}, {0.25f, 0.5f, 0.2f});
            k.Box(M::Paint(), {x, h, z}, {0.1f, 0.04f, 0.1f}, petals[i % 4], {0, float(i) * 30, 0});
        }
        return k.Build("Flowers");
    }();
    return model;
}

}  // namespace kh
