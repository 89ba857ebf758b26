#pragma once
// Named surface shaders. Materials pick one by name; the renderer draws every lit
// shader with one GPU program whose switches come from the shader and the material.
//   "Standard"              lit, per-pixel highlights and sky reflection
//   "Mobile/Bumped Diffuse" lit, diffuse only (cheap; the normal look)
//   "Mobile/Diffuse"        the same as "Mobile/Bumped Diffuse"
//   "Unlit/Color"           flat colour (times texture and vertex colour), no lights
//   "Skybox/Procedural"     the sky: "_Tint", "_Rotation" (degrees), "_Exposure"
#include <string>
#include <string_view>

namespace kh {

enum class ShaderKind { Lit, Unlit, Sky };

class Shader {
public:
    Shader(std::string name, ShaderKind kind, bool specular) : name_(std::move(name)), kind_(kind), specular_(specular) {}

    const std::string& Name() const { return name_; }
    ShaderKind Kind() const { return kind_; }
    bool Specular() const { return specular_; }

    // None when no shader has that name.
    static const Shader* Find(std::string_view name);
    static const Shader& Standard();

private:
    std::string name_;
    ShaderKind kind_;
    bool specular_;
};

}  // namespace kh
