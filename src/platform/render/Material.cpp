/*
 * Stores a material's look as short name-value lists that are searched linearly, with a shader
 * pointer beside them. Setters overwrite an entry or append it; getters fall back to a built-in
 * default when the name is absent, without storing it. An unknown shader name is logged and leaves
 * a usable shader in place, so the pointer can always be dereferenced.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/render/Texture.h"

namespace kh {

namespace {

Color DefaultColor(std::string_view name) {
    if (name == "_Color") return Color::White();
    if (name == "_Tint") return {0.5f, 0.5f, 0.5f, 1};
    return Color::Black();
}

float DefaultFloat(std::string_view name) {
    if (name == "_Glossiness") return 0.5f;
    if (name == "_Exposure") return 1.0f;
    return 0.0f;
}

// The result points into the list itself, so it holds only until the list next grows; null means
// the name is absent.
template <class T>
const T* FindIn(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (const auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

// Overwriting in place keeps each name in the list once, which FindIn relies on because it stops
// at the first match.
template <class T>
void SetIn(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
    for (auto& [key, v] : list)
        if (key == name) {
            v = value;
            return;
        }
    list.emplace_back(std::string(name), value);
}

}  // namespace

// The shader starts as Standard so that a failed lookup still leaves a valid one.
Material::Material(std::string name, std::string_view shaderName, Color color) : name_(std::move(name)), shader_(&Shader::Standard()) {
    if (const Shader* s = Shader::Find(shaderName))
        shader_ = s;
    else
        Log::Warning("Shader not found: " + std::string(shaderName) + " (material " + name_ + " uses Standard)");
    // Stored even when it is white, so HasProperty("_Color") is true from the start.
    colors_.emplace_back("_Color", color);
}

std::shared_ptr<Material> Material::Create(std::string name, std::string_view shaderName, Color color) {
    return std::make_shared<Material>(std::move(name), shaderName, color);
}

void Material::SetShader(std::string_view shaderName) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        Log::Warning("Shader not found: " + std::string(shaderName) + " (material " + name_ + " keeps " +
                     shader_->Name() + ")");
        return;
    }
    shader_ = s;
}

Color Material::GetColor(std::string_view property) const {
    const Color* c = FindIn(colors_, property);
    return c ? *c : DefaultColor(property);
}

void Material::SetColor(std::string_view property, Color value) { SetIn(colors_, property, value); }

float Material::GetFloat(std::string_view property) const {
    const float* f = FindIn(floats_, property);
    return f ? *f : DefaultFloat(property);
}

void Material::SetFloat(std::string_view property, float value) { SetIn(floats_, property, value); }

bool Material::HasProperty(std::string_view property) const {
    return FindIn(colors_, property) || FindIn(floats_, property);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Each keyword is held at most once, so enabling it twice still takes one disable.
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetMainTexture(std::shared_ptr<const Texture> texture, Vec2 scale, bool worldSpace) {
    texture_ = std::move(texture);
    textureScale_ = scale;
    worldSpaceTexture_ = worldSpace;
}

}  // namespace kh
