/*
 * Builds flat shapes as an ordered list of parts and measures them by signed distance. The builder
 * calls append parts stamped with the current add or cut mode and return the shape for chaining.
 * Distance folds the parts in list order, so moving a call can change the picture, and Coverage
 * turns the result into an anti-aliased pixel value.
 */
#include "platform/ui/IconShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kh {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // The clamp keeps the nearest point on the segment, which gives strokes their round caps; a
    // zero-length segment counts as the point `a`.
    float t = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * t).Length();
}

}  // namespace

IconShape& IconShape::Disc(Vec2 centre, float radius) {
    parts_.push_back({Kind::Disc, centre, {}, radius, 0, cutting_, {}});
    return *this;
}

IconShape& IconShape::Ring(Vec2 centre, float radius, float width) {
    parts_.push_back({Kind::Ring, centre, {}, radius, width * 0.5f, cutting_, {}});
    return *this;
}

IconShape& IconShape::Stroke(Vec2 from, Vec2 to, float width) {
    parts_.push_back({Kind::Stroke, from, to, 0, width * 0.5f, cutting_, {}});
    return *this;
}

IconShape& IconShape::Box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    parts_.push_back({Kind::Box, centre, halfSize, cornerRadius, 0, cutting_, {}});
    return *this;
}

IconShape& IconShape::Polygon(std::initializer_list<Vec2> corners) {
    parts_.push_back({Kind::Polygon, {}, {}, 0, 0, cutting_, std::vector<Vec2>(corners)});
    return *this;
}

IconShape& IconShape::Cut() {
    cutting_ = true;
    return *this;
}

IconShape& IconShape::Add() {
    cutting_ = false;
    return *this;
}

float IconShape::PartDistance(const Part& part, Vec2 p) {
    switch (part.kind) {
        case Kind::Disc: return (p - part.a).Length() - part.r;
        // With r 0.36 and w 0.04 the band runs from 0.32 to 0.40 from the centre.
        case Kind::Ring: return std::fabs((p - part.a).Length() - part.r) - part.w;
        case Kind::Stroke: return SegmentDistance(p, part.a, part.b) - part.w;
        case Kind::Box: {
            // The rounded box is the inner box grown by its corner radius.
            Vec2 inner{std::max(part.b.x - part.r, 0.0f), std::max(part.b.y - part.r, 0.0f)};
            Vec2 q{std::fabs(p.x - part.a.x) - inner.x, std::fabs(p.y - part.a.y) - inner.y};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            // The first term measures from outside the inner box, the second, negative, from
            // within it; one of them is always 0.
            return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - part.r;
        }
        case Kind::Polygon: {
            const auto& v = part.corners;
            // This huge distance leaves the fold in Distance unchanged, whether the part is added
            // or cut.
            if (v.size() < 3) return std::numeric_limits<float>::max();
            float d = std::numeric_limits<float>::max();
            bool inside = false;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                d = std::min(d, SegmentDistance(p, v[j], v[i]));
                // Crossings of a ray to the right decide inside (even-odd).
                if ((v[i].y > p.y) != (v[j].y > p.y) &&
                    p.x < v[j].x + (v[i].x - v[j].x) * (p.y - v[j].y) / (v[i].y - v[j].y))
                    inside = !inside;
            }
            return inside ? -d : d;
        }
    }
    return std::numeric_limits<float>::max();
}

float IconShape::Distance(Vec2 p) const {
    float d = std::numeric_limits<float>::max();
    for (const Part& part : parts_) {
        float pd = PartDistance(part, p);
        // A union takes the smaller distance and a cut the larger of `d` and the negated part, so
        // a cut affects just the parts before it.
        d = part.cut ? std::max(d, -pd) : std::min(d, pd);
    }
    return d;
}

float IconShape::Coverage(Vec2 p, float sizePixels) const {
    // The outline itself gives 0.5, half a pixel inside gives 1 and half a pixel outside 0; an
    // empty shape gives 0.
    return std::clamp(0.5f - Distance(p) * sizePixels, 0.0f, 1.0f);
}

}  // namespace kh
