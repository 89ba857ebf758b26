#pragma once
// A small deterministic synthesiser: every sound of the game is built from tones and
// filtered noise laid into a buffer, so the same calls always give the same samples
// (the noise comes from the seed, not from the game's random numbers).
//
//   Synth s(0.5f, /*seed*/ 7);
//   s.Noise(0, 0.03f, 1.0f, {0.001f, 0.008f}, 800, 5000)
//    .Tone(0, 0.3f, 310, 300, 0.8f, {0.001f, 0.03f})
//    .Normalize(0.8f);
//   auto clip = s.Build("wood_knock");
//
// A loopable sound (Synth::Loopable) is made a little longer than asked; Build folds the
// extra tail over the head, so the last sample runs on into the first without a click.
// Tones meant to loop should fit a whole number of cycles into the loop length.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace kh {

enum class Wave { Sine, Triangle, Saw, Square };

// Rises linearly over `attack` seconds, then falls exponentially with time constant
// `decay` seconds (0: holds). Every event also fades out over its last 3 ms.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
};

class Synth {
public:
    static constexpr int kSampleRate = 22050;

    Synth(float seconds, uint32_t seed, int sampleRate = kSampleRate);
    static Synth Loopable(float seconds, float crossfadeSeconds, uint32_t seed, int sampleRate = kSampleRate);

    // Seconds of the finished clip (without a loop's extra tail).
    float Length() const { return float(length_) / float(sampleRate_); }
    // The buffer's whole span, a loop's extra tail included: what events may fill.
    float Span() const { return float(samples_.size()) / float(sampleRate_); }

    // A tone from `start` for `duration` seconds gliding from `fromHz` to `toHz`.
    Synth& Tone(float start, float duration, float fromHz, float toHz, float amplitude, Envelope env,
                Wave wave = Wave::Sine);
    // White noise through a band (`lowHz` to `highHz`; 0 leaves that side open).
    Synth& Noise(float start, float duration, float amplitude, Envelope env, float lowHz, float highHz);
    // Multiplies the span from `start` by a slow swell between 1 - depth and 1.
    Synth& Swell(float start, float duration, float rateHz, float depth);
    // Scales everything so that the loudest sample is `peak`.
    Synth& Normalize(float peak);

    // Numbers from the seed, for placing events (bird calls, cricket trills).
    float RandomRange(float lo, float hi);

    std::shared_ptr<const AudioClip> Build(std::string name) const;

private:
    uint32_t NextRandom();
    int SampleAt(float seconds) const;

    int sampleRate_;
    size_t length_;  // samples of the finished clip
    std::vector<float> samples_;
    uint32_t state_;
};

}  // namespace kh
