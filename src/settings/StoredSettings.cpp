/*
 * Reads each preference and checks it before use. Float readers go through FiniteFloat, which
 * rules out NaN and infinity, and then apply their own range. Missing keys give the default
 * silently, while refused values are logged through Refused.
 */
#include "settings/StoredSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Format.h"

namespace kh::StoredSettings {
namespace {

// Returns the fallback so that a reader can log and return in one expression.
float Refused(std::string_view key, float value, float fallback) {
    Log::Warning(Format("Настройка {0} = {1} не подходит, взято {2}", key, value, fallback));
    return fallback;
}

}  // namespace

float FiniteFloat(std::string_view key, float fallback) {
    if (!PreferenceStore::HasKey(key)) return fallback;
    const float value = PreferenceStore::GetFloat(key);
    return std::isfinite(value) ? value : Refused(key, value, fallback);
}

float GrassDensity() {
    if (!PreferenceStore::HasKey(kDetailDensityKey)) return kDefaultGrassDensity;
    // The key holds slider units, so the fallback is scaled up before the division: 0.3 becomes 6
    // and comes back as 0.3.
    const float density = FiniteFloat(kDetailDensityKey, kDefaultGrassDensity * kDensitySliderScale) / kDensitySliderScale;
    if (density >= 0 && density <= 1) return density;
    // Out of range goes to the nearer end, not to the default: a stored 30 is density 1.5, becomes
    // 1, and is logged in slider units as 30 replaced by 20.
    const float clamped = std::clamp(density, 0.0f, 1.0f);
    Refused(kDetailDensityKey, density * kDensitySliderScale, clamped * kDensitySliderScale);
    return clamped;
}

float GrassDistance() {
    const float distance = FiniteFloat(kDetailDistanceKey, kDefaultGrassDistance);
    return distance >= 0 ? distance : Refused(kDetailDistanceKey, distance, kDefaultGrassDistance);
}

float FarClipPlane(float nearClipPlane) {
    const float far = FiniteFloat(kFarClipPlaneKey, kDefaultFarClipPlane);
    return far > nearClipPlane ? far : Refused(kFarClipPlaneKey, far, kDefaultFarClipPlane);
}

int ShadowQuality() {
    if (!PreferenceStore::HasKey(kShadowQualityKey)) return kShadowsOff;
    const int quality = PreferenceStore::GetInt(kShadowQualityKey);
    // Only numbers below -1 are refused; 7 passes through for the caller to handle.
    if (quality >= kShadowsOff) return quality;
    Refused(kShadowQualityKey, float(quality), float(kShadowsOff));
    return kShadowsOff;
}

}  // namespace kh::StoredSettings
