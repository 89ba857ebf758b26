#pragma once
// Per-instance data of the lit program: the top three rows of the world matrix and a
// tint. Kept small: the software renderer fetches it for every vertex.
#include <cstdint>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/render/Mesh.h"

namespace kh::detail {

struct InstanceRecord {
    float rows[12];
    uint32_t tint;  // RGBA8
};
static_assert(sizeof(InstanceRecord) == 52);

inline InstanceRecord MakeInstance(const Mat4& m, Color tint = Color::White()) {
    InstanceRecord r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) r.rows[row * 4 + col] = m.at(row, col);
    r.tint = PackColor(tint);
    return r;
}

// Per-instance data of the grass program.
struct GrassInstance {
    float x, y, z, height;
    float r, g, b, rotation;
};

}  // namespace kh::detail
