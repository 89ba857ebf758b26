/*
 * Hands out the build's identifier macros as references to function-local statics, built on first
 * call, and masks ids for the log.
 */
#include "platform/services/BuildSettings.h"

namespace kh {

const std::string& BuildSettings::InterstitialAdUnit() {
    static const std::string id = KHUTOR_AD_INTERSTITIAL_UNIT;
    return id;
}

const std::string& BuildSettings::RewardedAdUnit() {
    static const std::string id = KHUTOR_AD_REWARDED_UNIT;
    return id;
}

const std::string& BuildSettings::AnalyticsKey() {
    static const std::string key = KHUTOR_ANALYTICS_KEY;
    return key;
}

std::string BuildSettings::Redacted(std::string_view id) {
    constexpr size_t kShown = 4;
    // Four characters or fewer would be shown whole, so they give only stars.
    if (id.size() <= kShown) return "****";
    return "****" + std::string(id.substr(id.size() - kShown));
}

}  // namespace kh
