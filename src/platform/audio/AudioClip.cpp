#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace kh {
namespace {

uint64_t NextClipId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), id_(NextClipId()) {
    if (sampleRate_ <= 0) {
        Log::Error("Audio clip '" + name_ + "' has no sample rate; it stays silent.");
        sampleRate_ = 0;
        samples_.clear();
    }
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      const std::vector<int16_t>& samples) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), sampleRate, std::move(f));
}

std::vector<int16_t> AudioClip::ToInt16() const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) out[i] = int16_t(std::lround(samples_[i] * 32767.0f));
    return out;
}

float AudioClip::Peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::Rms() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (float s : samples_) sum += double(s) * s;
    return float(std::sqrt(sum / double(samples_.size())));
}

}  // namespace kh
