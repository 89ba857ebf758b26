/*
 * Holds a clip's samples behind a generator that runs on first use, whichever factory made the
 * clip. Samples() is the single gate: it runs the generator, cleans the values and stores them,
 * and the length, loudness and 16-bit conversions all read through it. Asking for any of these
 * therefore triggers the synthesis of a deferred clip.
 */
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

// Ready-made samples are wrapped in a generator that gives them away, so they get the same
// cleaning as deferred ones. Moving out is fine because the generator runs once.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, [s = std::move(samples)]() mutable { return std::move(s); }) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> make)
    : name_(std::move(name)), sampleRate_(sampleRate), make_(std::move(make)), id_(NextClipId()) {
    // Without a generator the clip has no samples and Length() gives 0, which AudioSource refuses
    // to play.
    if (sampleRate_ <= 0) {
        Log::Error("Audio clip '" + name_ + "' has no sample rate; it stays silent.");
        sampleRate_ = 0;
        make_ = nullptr;
    }
}

const std::vector<float>& AudioClip::Samples() const {
    // call_once lets several threads ask first at the same time: one generates, the others wait
    // for the result.
    std::call_once(made_, [this] {
        if (make_) samples_ = make_();
        // Frees whatever the generator captured.
        make_ = nullptr;
        for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    });
    return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate,
                                                     std::function<std::vector<float>()> make) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(make));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate,
                                                      const std::vector<int16_t>& samples) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.0f;
    return FromFloat(std::move(name), sampleRate, std::move(f));
}

std::vector<int16_t> AudioClip::ToInt16() const {
    const std::vector<float>& samples = Samples();
    std::vector<int16_t> out(samples.size());
    // Scaling by 32767 keeps +1 inside the 16-bit range; 32768 would overflow.
    for (size_t i = 0; i < samples.size(); ++i) out[i] = int16_t(std::lround(samples[i] * 32767.0f));
    return out;
}

float AudioClip::Peak() const {
    float p = 0;
    for (float s : Samples()) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::Rms() const {
    const std::vector<float>& samples = Samples();
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return float(std::sqrt(sum / double(samples.size())));
}

}  // namespace kh
