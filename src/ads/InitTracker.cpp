/*
 * Hands the build's analytics key to Analytics on Awake; the error text is read only when
 * Initialize returns false.
 */
#include "ads/InitTracker.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/BuildSettings.h"

namespace kh {

void InitTracker::Awake() {
    std::string error;
    if (!Analytics::Initialize(BuildSettings::AnalyticsKey(), error)) Log::Error("Analytics: " + error);
}

}  // namespace kh
