#pragma once
// Per-instance data of the lit program: a world matrix (column-major) and a tint.
#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh::detail {

struct InstanceRecord {
    float model[16];
    float tint[4];
};
static_assert(sizeof(InstanceRecord) == 80);

inline InstanceRecord MakeInstance(const Mat4& m, Color tint = Color::White()) {
    InstanceRecord r;
    for (int i = 0; i < 16; ++i) r.model[i] = m.m[i];
    r.tint[0] = tint.r;
    r.tint[1] = tint.g;
    r.tint[2] = tint.b;
    r.tint[3] = tint.a;
    return r;
}

// Per-instance data of the grass program.
struct GrassInstance {
    float x, y, z, height;
    float r, g, b, rotation;
};

}  // namespace kh::detail
