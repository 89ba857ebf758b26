#pragma once
// Surface look: a shader by name, colour and float properties by name, keywords, a
// blend mode and an optional texture. Materials are shared by identity
// (std::shared_ptr<Material>); MeshRenderer::GetMaterial() makes a per-object copy.
//
// Properties the renderer reads: "_Color" (albedo, alpha for blending), "_EmissionColor"
// (while the keyword "_EMISSION" is on), "_Glossiness" (Standard), and for the sky
// "_Tint", "_Rotation", "_Exposure".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/render/Shader.h"

namespace kh {

class Texture;

enum class BlendMode {
    Opaque,
    Transparent,  // alpha-blended, drawn after opaque surfaces, back to front
};

class Material {
public:
    explicit Material(std::string name, std::string_view shaderName = "Standard", Color color = Color::White());
    // A copy keeps the name, shader, properties, keywords and texture.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(std::string name, std::string_view shaderName = "Standard",
                                            Color color = Color::White());

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const Shader& GetShader() const { return *shader_; }
    // An unknown name logs a warning and keeps the current shader.
    void SetShader(std::string_view shaderName);
    void SetShader(const Shader& shader) { shader_ = &shader; }

    // An absent property reads as its usual default (white "_Color", black
    // "_EmissionColor", grey "_Tint", 0 "_Rotation", ...), or black / 0.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    BlendMode Blend() const { return blend_; }
    void SetBlendMode(BlendMode mode) { blend_ = mode; }

    const std::shared_ptr<const Texture>& MainTexture() const { return texture_; }
    // `scale` repeats the texture; with `worldSpace` it is laid on world x-z / the
    // dominant axis plane instead of the mesh's own coordinates (terrain, walls).
    void SetMainTexture(std::shared_ptr<const Texture> texture, Vec2 scale = {1, 1}, bool worldSpace = false);
    Vec2 TextureScale() const { return textureScale_; }
    bool WorldSpaceTexture() const { return worldSpaceTexture_; }

private:
    std::string name_;
    const Shader* shader_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::string> keywords_;
    BlendMode blend_ = BlendMode::Opaque;
    std::shared_ptr<const Texture> texture_;
    Vec2 textureScale_{1, 1};
    bool worldSpaceTexture_ = false;
};

}  // namespace kh
