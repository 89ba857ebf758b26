#include "settings/LoadShadowValues.h"

#include "platform/render/QualitySettings.h"
#include "settings/StoredSettings.h"

namespace kh {

void LoadShadowValues::Start() {
    shadowQuality = StoredSettings::ShadowQuality();
    if (shadowQuality < 0) {
        QualitySettings::SetShadows(ShadowQuality::Disable);
        return;
    }
    // A quality above the highest keeps the resolution the device has.
    if (shadowQuality <= StoredSettings::kHighestShadowQuality)
        QualitySettings::SetShadowResolution(static_cast<ShadowResolution>(shadowQuality));
    QualitySettings::SetShadows(ShadowQuality::All);
}

}  // namespace kh
