/*
 * Stores two corners and derives size, centre, containment and overlap from them. The constructors
 * do not order the corners, so a max below min on an axis gives a negative size there and a
 * Contains that accepts no point.
 */
#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).
#include "platform/base/Math.h"

namespace kh {

struct Rect {
    Vec2 min;
    Vec2 max;
    constexpr Rect() = default;
    constexpr Rect(Vec2 min_, Vec2 max_) : min(min_), max(max_) {}
    static constexpr Rect FromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }
    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vec2 Size() const { return {Width(), Height()}; }
    constexpr Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Edges included.
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr Rect Intersect(const Rect& o) const {
        Rect r{{min.x > o.min.x ? min.x : o.min.x, min.y > o.min.y ? min.y : o.min.y},
               {max.x < o.max.x ? max.x : o.max.x, max.y < o.max.y ? max.y : o.max.y}};
        // Spans that do not meet leave max below min, so max is pulled up to min and the size
        // becomes zero: 0..10 and 20..30 give 20..10, then 20..20.
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace kh
