#pragma once
// A flat picture described by distance shapes in a unit square (x right, y down, both
// 0 to 1): discs, rings, round-capped strokes, rounded boxes and polygons, each added to
// or cut out of what came before, in order. Because it is a distance and not pixels it
// paints crisp at any size, with a one-pixel anti-aliased edge (Coverage).
#include <initializer_list>
#include <vector>

#include "platform/base/Math.h"

namespace kh {

class IconShape {
public:
    IconShape& Disc(Vec2 centre, float radius);
    IconShape& Ring(Vec2 centre, float radius, float width);
    IconShape& Stroke(Vec2 from, Vec2 to, float width);
    IconShape& Box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
    // Any simple polygon, corners in order (either direction).
    IconShape& Polygon(std::initializer_list<Vec2> corners);
    // Shapes after Cut() are taken away, after Add() added again.
    IconShape& Cut();
    IconShape& Add();

    // Signed distance from `p` to the outline, in unit-square units, negative inside.
    float Distance(Vec2 p) const;
    // How much of a pixel at `p` is covered when the square is `sizePixels` wide.
    float Coverage(Vec2 p, float sizePixels) const;
    bool Empty() const { return parts_.empty(); }

private:
    enum class Kind { Disc, Ring, Stroke, Box, Polygon };
    struct Part {
        Kind kind;
        Vec2 a, b;      // centre / from; to / half size
        float r = 0;    // radius / corner radius
        float w = 0;    // half width
        bool cut = false;
        std::vector<Vec2> corners;
    };
    static float PartDistance(const Part& part, Vec2 p);

    std::vector<Part> parts_;
    bool cutting_ = false;
};

}  // namespace kh
