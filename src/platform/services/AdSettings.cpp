/*
 * Lays the values of a JSON file over the struct's default settings. Load() fetches the text and
 * FromJson() parses it, with one lambda for each kind of value. A lambda writes its field only
 * after the checks pass, so a bad entry costs only itself.
 */
#include "platform/services/AdSettings.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace kh {

AdSettings AdSettings::Load() {
    std::string path = Files::PathInData(kFileName);
    std::string text;
    // A file that exists but cannot be read also yields the defaults.
    if (!Files::Exists(path) || !Files::ReadAllText(path, text)) return {};
    return FromJson(text);
}

AdSettings AdSettings::FromJson(std::string_view text) {
    AdSettings s;
    Json json;
    if (!TryParseJson(text, json) || !json.is_object()) {
        Log::Warning(std::string(kFileName) + " is not a JSON object; the advert defaults are used.");
        return s;
    }
    auto flag = [&](const char* key, bool& out) {
        // Leaving here keeps a missing key silent and stops json[key] from inserting a null entry
        // for it.
        if (!json.contains(key)) return;
        if (json[key].is_boolean()) out = json[key].get<bool>();
        else Log::Warning(std::string(kFileName) + ": \"" + key + "\" should be true or false.");
    };
    auto frames = [&](const char* key, int& out) {
        if (!json.contains(key)) return;
        int v = 0;
        if (TryGetInt(json, key, v) && v >= 1) out = v;
        else Log::Warning(std::string(kFileName) + ": \"" + key + "\" should be a whole number of at least 1.");
    };
    auto seconds = [&](const char* key, float& out) {
        if (!json.contains(key)) return;
        // Written as a negated >= so that NaN is refused along with negative numbers.
        if (!json[key].is_number() || !(json[key].get<double>() >= 0)) {
            Log::Warning(std::string(kFileName) + ": \"" + key + "\" should be a number of seconds.");
            return;
        }
        double value = json[key].get<double>();
        if (value > kMaxSeconds)
            Log::Warning(std::string(kFileName) + ": \"" + key + "\" is longer than " +
                         std::to_string(int(kMaxSeconds)) + " seconds; " + std::to_string(int(kMaxSeconds)) +
                         " is used.");
        // Clamped as a double and only then narrowed: 750 becomes 600, and a value too large for a
        // float never reaches the conversion.
        out = float(std::min(value, double(kMaxSeconds)));
    };
    flag("fill", s.fill);
    flag("fail", s.failShow);
    frames("loadFrames", s.loadFrames);
    frames("showFrames", s.showFrames);
    seconds("interstitialSeconds", s.interstitialSeconds);
    seconds("rewardedSeconds", s.rewardedSeconds);
    return s;
}

}  // namespace kh
