#pragma once
// A light source. Directional lights (sun, moon) shine along their object's forward
// axis; point lights (lamps) reach `range` world units. Switching the component off
// puts the light out.
#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace kh {

enum class LightType { Directional, Point };

// Auto: the brightest lights per frame are lit per pixel, the rest per vertex.
// ForcePixel ("important") always per pixel; ForceVertex always per vertex.
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    KH_COMPONENT(Light)
    Light() = default;
    explicit Light(LightType t) : type(t) {}

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    LightRenderMode renderMode = LightRenderMode::Auto;
    // Only the strongest directional light casts shadows, and only when the quality
    // settings switch shadows on.
    LightShadows shadows = LightShadows::None;

    Vec3 Direction() const;  // where the light travels (world)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kh
