#pragma once
// Identifiers fixed per build: the two ad unit ids and the analytics application key
// (CMake cache variables KHUTOR_AD_INTERSTITIAL_UNIT, KHUTOR_AD_REWARDED_UNIT,
// KHUTOR_ANALYTICS_KEY). Game code asks for them here and never writes them anywhere;
// where an id has to appear in the log, Redacted() gives a form that is safe to show.
#include <string>
#include <string_view>

namespace kh {

class BuildSettings {
public:
    static const std::string& InterstitialAdUnit();
    static const std::string& RewardedAdUnit();
    static const std::string& AnalyticsKey();
    // Its last four characters with the rest starred out ("****lder"); all stars when
    // the id is that short.
    static std::string Redacted(std::string_view id);
};

}  // namespace kh
