#pragma once
// GLSL sources, written once in the common subset of GLSL 3.30 core and GLSL ES 3.00
// (no version line; detail::BuildProgram prepends the target's).
namespace kh::detail::shaders {

extern const char* const kLitVertex;    // meshes and trees: instanced matrix + tint
extern const char* const kGrassVertex;  // grass clumps: position, height, colour, turn
extern const char* const kLitFragment;  // both of the above
extern const char* const kDepthVertex;  // shadow map
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

constexpr int kMaxPixelLights = 8;
constexpr int kMaxVertexLights = 8;

}  // namespace kh::detail::shaders
