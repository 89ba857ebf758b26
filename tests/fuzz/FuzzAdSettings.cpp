// The advert settings file "ads.json": whatever it holds, the settings come out sane.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/services/AdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kh::Log::SetQuiet(true);
    kh::AdSettings s = kh::AdSettings::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (s.loadFrames < 1 || s.showFrames < 1) std::abort();
    if (!(s.interstitialSeconds >= 0 && s.interstitialSeconds <= kh::AdSettings::kMaxSeconds)) std::abort();
    if (!(s.rewardedSeconds >= 0 && s.rewardedSeconds <= kh::AdSettings::kMaxSeconds)) std::abort();
    return 0;
}
