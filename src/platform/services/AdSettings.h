#pragma once
// How the local advert provider behaves, for tests and demos. The defaults are
// overlaid with "ads.json" in the data directory, for example
//   {"fill": false}                       every load fails ("no fill")
//   {"fail": true}                        every show fails
//   {"loadFrames": 3, "showFrames": 1}    frames from a request to its answer (at least 1)
//   {"interstitialSeconds": 5, "rewardedSeconds": 15}   how long an advert runs
// and the command-line flags --ads-fill / --ads-fail override the first two.
#include <string_view>

namespace kh {

struct AdSettings {
    static constexpr const char* kFileName = "ads.json";

    bool fill = true;
    bool failShow = false;
    int loadFrames = 3;
    int showFrames = 1;
    float interstitialSeconds = 5;  // before the close button appears
    float rewardedSeconds = 15;     // before the reward is earned
    // The longest advert: a length beyond it (1e105 would be infinity as a float, and
    // the advert would never pay) is clamped to it with a diagnostic.
    static constexpr float kMaxSeconds = 600;

    // The defaults with the file's values over them; a missing file keeps the defaults,
    // malformed text or a wrong value is logged and skipped.
    static AdSettings Load();
    static AdSettings FromJson(std::string_view text);
};

}  // namespace kh
