#pragma once
// The stored settings as the game applies them: one reader per key, each checking what
// it finds (a value out of its range goes back to the default with a diagnostic), so the
// applying components and the settings screen agree on what a key means.
#include <string_view>

namespace kh::StoredSettings {

inline constexpr const char* kDetailDensityKey = "DetailDensity";
inline constexpr const char* kDetailDistanceKey = "DetailDistance";
inline constexpr const char* kFarClipPlaneKey = "FarClipPlane";
inline constexpr const char* kShadowQualityKey = "ShadowQuality";

inline constexpr float kDefaultGrassDensity = 0.3f;  // the terrain's own, when nothing is stored
inline constexpr float kDensitySliderScale = 20;     // the slider's 0..20 is a density of 0..1
inline constexpr float kDefaultGrassDistance = 60;
inline constexpr float kDefaultFarClipPlane = 400;
inline constexpr int kShadowsOff = -1;
inline constexpr int kHighestShadowQuality = 3;

// A finite float under `key`, else `fallback` (with a diagnostic when a value was there).
float FiniteFloat(std::string_view key, float fallback);

float GrassDensity();   // 0..1
float GrassDistance();  // >= 0
// Above the camera's near plane.
float FarClipPlane(float nearClipPlane);
// -1 (off) or above; a value above 3 keeps whatever resolution is set.
int ShadowQuality();

}  // namespace kh::StoredSettings
