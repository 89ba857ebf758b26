/*
 * Holds the quality choices in file-level variables, so they last as long as the process and no
 * scene reset touches them. Setters clamp numbers to a usable minimum, and getters return what was
 * stored.
 */
#include "platform/render/QualitySettings.h"

namespace kh {

namespace {
ShadowQuality g_shadows = ShadowQuality::Disable;
ShadowResolution g_resolution = ShadowResolution::Medium;
float g_distance = 35;  // shadows only where the eye reads them: the software renderer pays for every caster
int g_pixelLights = 4;
float g_smallCull = 6;
}  // namespace

ShadowQuality QualitySettings::Shadows() { return g_shadows; }
void QualitySettings::SetShadows(ShadowQuality q) { g_shadows = q; }
ShadowResolution QualitySettings::GetShadowResolution() { return g_resolution; }
void QualitySettings::SetShadowResolution(ShadowResolution r) { g_resolution = r; }
// Relies on the enumerators running from 0 in order of size: Medium is 1, so 512 << 1 gives 1024.
int QualitySettings::ShadowMapSize() { return 512 << int(g_resolution); }
float QualitySettings::ShadowDistance() { return g_distance; }
// Distances under one world unit, negative ones included, become 1.
void QualitySettings::SetShadowDistance(float d) { g_distance = d < 1 ? 1 : d; }
int QualitySettings::PixelLightCount() { return g_pixelLights; }
void QualitySettings::SetPixelLightCount(int n) { g_pixelLights = n < 0 ? 0 : n; }
float QualitySettings::SmallObjectCullPixels() { return g_smallCull; }
void QualitySettings::SetSmallObjectCullPixels(float pixels) { g_smallCull = pixels < 0 ? 0 : pixels; }

}  // namespace kh
