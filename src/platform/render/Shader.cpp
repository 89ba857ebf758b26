/*
 * Keeps the built-in shaders in one static table made on first use, so pointers from Find stay
 * valid while the program runs; Find needs an exact name, and Standard depends on its entry
 * staying first.
 */
#include "platform/render/Shader.h"

#include <array>

namespace kh {

namespace {
const std::array<Shader, 5>& All() {
    static const std::array<Shader, 5> shaders{
        Shader{"Standard", ShaderKind::Lit, true},
        Shader{"Mobile/Bumped Diffuse", ShaderKind::Lit, false},
        Shader{"Mobile/Diffuse", ShaderKind::Lit, false},
        Shader{"Unlit/Color", ShaderKind::Unlit, false},
        Shader{"Skybox/Procedural", ShaderKind::Sky, false},
    };
    return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : All())
        if (s.Name() == name) return &s;
    return nullptr;
}

const Shader& Shader::Standard() { return All()[0]; }

}  // namespace kh
