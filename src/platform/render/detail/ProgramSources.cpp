/*
 * Builds the text that turns a few pairs of shader sources into many GL programs: a version header
 * for each API and a block of #defines for each variant number. AllPrograms() joins the sources
 * and defines into one flat list.
 */
#include "platform/render/detail/ProgramSources.h"

#include "platform/render/detail/Shaders.h"

namespace kh::detail {

const char* VersionLine(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

std::string VariantDefines(int bits) {
    std::string defines;
    if (bits & 1) defines += "#define SHADOWS\n";
    if (bits & 2) defines += "#define VERTEX_LIGHTS\n";
    if (bits & 4) defines += "#define PIXEL_LIGHTS\n";
    if (bits & 8) defines += "#define TEXTURE\n";
    if (bits & 16) defines += "#define GLOSS\n";
    return defines;
}

std::vector<ProgramSource> AllPrograms() {
    std::vector<ProgramSource> all = {{"depth", shaders::kDepthVertex, shaders::kDepthFragment, ""},
                                      {"sky", shaders::kSkyVertex, shaders::kSkyFragment, ""},
                                      {"ui", shaders::kUiVertex, shaders::kUiFragment, ""}};
    // Lit and grass share a fragment shader and differ in the vertex shader. With 32 variants the
    // list holds 3 + 2 * 32 = 67 entries.
    for (int bits = 0; bits < kVariantCount; ++bits) {
        all.push_back({"lit", shaders::kLitVertex, shaders::kLitFragment, VariantDefines(bits)});
        all.push_back({"grass", shaders::kGrassVertex, shaders::kLitFragment, VariantDefines(bits)});
    }
    return all;
}

}  // namespace kh::detail
