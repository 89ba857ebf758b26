#pragma once
// The source of every GL program the renderer builds, without GL: the renderer compiles
// them, and the shader check validates each one offline as the phone's GLSL would.
#include <string>
#include <vector>

namespace kh::detail {

// The first lines of every shader: GLSL 3.30 core, or GLSL ES 3.00 with precisions.
// Chosen by the context that compiles, so one build runs on either API.
const char* VersionLine(bool es);

// The #defines of lit and grass variant `bits`: 1 shadows, 2 vertex lights, 4 pixel lights,
// 8 a texture, 16 highlights and reflection (glossy materials).
std::string VariantDefines(int bits);
constexpr int kVariantCount = 32;  // a power of two: the bits index the variants

struct ProgramSource {
    std::string name;
    const char* vertex;
    const char* fragment;
    std::string defines;  // goes right after the version line
};

// Each program and each of its variants once.
std::vector<ProgramSource> AllPrograms();

}  // namespace kh::detail
