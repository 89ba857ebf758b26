#pragma once
// Records passed by the local advert provider (see AdProvider.h).
#include <string>

namespace kh {

enum class AdFormat { Interstitial, Rewarded };

// What a load asks for.
struct AdRequestConfiguration {
    std::string adUnitId;
};

// A load that found no advert.
struct AdFailedToLoad {
    std::string adUnitId;  // redacted (BuildSettings::Redacted): it may go to the log
    std::string message;
};

// Why an advert could not be shown.
struct AdFailure {
    int code = 0;
    std::string description;
    std::string ToString() const { return "AdError(code=" + std::to_string(code) + ", description=" + description + ")"; }
};

// Sent right after an advert appears; rawData is a JSON text.
struct ImpressionData {
    std::string rawData;
};

// Sent when a rewarded advert has been watched to its end.
struct AdReward {
    int amount = 1;
    std::string type = "reward";
};

}  // namespace kh
