#pragma once
// A mono PCM sound, immutable once made and shared between sources:
// std::shared_ptr<const AudioClip>. Samples are floats in [-1, 1]; 16-bit input is
// converted on the way in. The OpenAL backend caches its upload by Id(), which never
// repeats.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kh {

class AudioClip {
public:
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate,
                                                      const std::vector<int16_t>& samples);
    // A clip whose samples `make` produces on their first use, so that a start with no
    // sound device (headless, or a phone with the sound off) never pays for synthesising them.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate,
                                                     std::function<std::vector<float>()> make);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int SampleCount() const { return int(Samples().size()); }
    // Seconds at pitch 1.
    double Length() const { return sampleRate_ > 0 ? double(Samples().size()) / sampleRate_ : 0.0; }
    const std::vector<float>& Samples() const;
    // The samples as 16-bit PCM (what the device is given).
    std::vector<int16_t> ToInt16() const;
    // Loudness figures over the whole clip.
    float Peak() const;
    float Rms() const;
    uint64_t Id() const { return id_; }

    // Use FromFloat / FromInt16; public only for make_shared.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, std::function<std::vector<float>()> make);

private:
    std::string name_;
    int sampleRate_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
    uint64_t id_;
};

}  // namespace kh
