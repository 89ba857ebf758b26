/*
 * Builds a sound in one float buffer: each event call turns its start and duration into a range of
 * samples, adds to or scales what is there, and returns the synth for chaining. Order matters,
 * since Swell only shapes what was laid before it and Normalize measures the buffer as it stands.
 * Noise and RandomRange draw from the same random state, so adding or moving either shifts the
 * draws that follow. Build works on a copy and leaves the buffer as it was.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace kh {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kEdgeFade = 0.003f;

// One cycle per unit of phase. Triangle and Saw start at -1, not at 0: the triangle crosses 0 at x
// = 0.25 and peaks at 0.5.
float Oscillator(Wave wave, double phase) {
    double x = phase - std::floor(phase);  // cycles in [0, 1)
    switch (wave) {
        case Wave::Sine: return float(std::sin(kTwoPi * x));
        case Wave::Triangle: return float(x < 0.5 ? 4 * x - 1 : 3 - 4 * x);
        case Wave::Saw: return float(2 * x - 1);
        case Wave::Square: return x < 0.5 ? 1.0f : -1.0f;
    }
    return 0;
}

float EnvelopeAt(const Envelope& env, float t, float duration) {
    float a = env.attack > 0 && t < env.attack ? t / env.attack : 1.0f;
    // The fall is counted from the end of the attack: with attack 0.001 and decay 0.008 the level
    // is about 0.37 at t = 0.009.
    if (env.decay > 0 && t > env.attack) a *= std::exp(-(t - env.attack) / env.decay);
    float tail = duration - t;
    // Without this fade an event cut off in mid-cycle would click. An event shorter than kEdgeFade
    // never reaches full level.
    if (tail < kEdgeFade) a *= std::max(tail, 0.0f) / kEdgeFade;
    return a;
}

// One-pole filter coefficient for a corner frequency.
float Coefficient(float hz, int sampleRate) {
    return float(1.0 - std::exp(-kTwoPi * double(hz) / double(sampleRate)));
}

}  // namespace

// samples_ is sized from length_, so length_ must stay declared before it. A zero seed is replaced
// because xorshift never leaves zero.
Synth::Synth(float seconds, uint32_t seed, int sampleRate)
    : sampleRate_(sampleRate),
      length_(size_t(std::lround(std::max(seconds, 0.0f) * float(sampleRate)))),
      samples_(length_, 0.0f),
      state_(seed ? seed : 0x9E3779B9u) {}

Synth Synth::Loopable(float seconds, float crossfadeSeconds, uint32_t seed, int sampleRate) {
    Synth s(seconds, seed, sampleRate);
    size_t tail = size_t(std::lround(std::clamp(crossfadeSeconds, 0.0f, seconds) * float(sampleRate)));
    s.samples_.resize(s.length_ + tail, 0.0f);
    return s;
}

uint32_t Synth::NextRandom() {
    // xorshift32: tiny, fast, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Synth::RandomRange(float lo, float hi) { return lo + (hi - lo) * float(NextRandom() >> 8) / float(1u << 24); }

int Synth::SampleAt(float seconds) const {
    return int(std::clamp<long>(std::lround(seconds * float(sampleRate_)), 0L, long(samples_.size())));
}

Synth& Synth::Tone(float start, float duration, float fromHz, float toHz, float amplitude, Envelope env, Wave wave) {
    int first = SampleAt(start), last = SampleAt(start + duration);
    double phase = 0;
    for (int i = first; i < last; ++i) {
        float t = float(i - first) / float(sampleRate_);
        float hz = fromHz + (toHz - fromHz) * (duration > 0 ? t / duration : 0.0f);
        samples_[size_t(i)] += amplitude * EnvelopeAt(env, t, duration) * Oscillator(wave, phase);
        // Phase is summed step by step because hz * t would give the wrong pitch during a glide.
        phase += double(hz) / sampleRate_;
    }
    return *this;
}

Synth& Synth::Noise(float start, float duration, float amplitude, Envelope env, float lowHz, float highHz) {
    int first = SampleAt(start), last = SampleAt(start + duration);
    // Two one-pole stages on each side give a gentle band; the low side is a high-pass
    // made by subtracting a low-pass.
    float hiA = highHz > 0 ? Coefficient(highHz, sampleRate_) : 1.0f;
    // An open side drops out of the filter: hiA = 1 makes h1 and h2 copy the input, and loA = 0
    // keeps l1 and l2 at 0.
    float loA = lowHz > 0 ? Coefficient(lowHz, sampleRate_) : 0.0f;
    float h1 = 0, h2 = 0, l1 = 0, l2 = 0;
    for (int i = first; i < last; ++i) {
        float t = float(i - first) / float(sampleRate_);
        float x = float(int32_t(NextRandom())) / 2147483648.0f;
        h1 += hiA * (x - h1);
        h2 += hiA * (h1 - h2);
        l1 += loA * (h2 - l1);
        float y = h2 - l1;
        l2 += loA * (y - l2);
        y -= l2;
        samples_[size_t(i)] += amplitude * EnvelopeAt(env, t, duration) * y;
    }
    return *this;
}

Synth& Synth::Swell(float start, float duration, float rateHz, float depth) {
    int first = SampleAt(start), last = SampleAt(start + duration);
    for (int i = first; i < last; ++i) {
        double t = double(i - first) / sampleRate_;
        float s = float(0.5 - 0.5 * std::cos(kTwoPi * rateHz * t));  // 0..1, starts low
        samples_[size_t(i)] *= 1.0f - depth * (1.0f - s);
    }
    return *this;
}

Synth& Synth::Normalize(float peak) {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (p > 0)
        for (float& s : samples_) s *= peak / p;
    return *this;
}

std::shared_ptr<const AudioClip> Synth::Build(std::string name) const {
    std::vector<float> out(samples_.begin(), samples_.begin() + long(length_));
    // Fold a loop's tail over its head: sample L + i, which follows L - 1 seamlessly,
    // fades into sample i.
    size_t tail = samples_.size() - length_;
    for (size_t i = 0; i < tail && i < length_; ++i) {
        // For a tail of 4 samples w runs 0, 0.25, 0.5, 0.75, so sample 0 is purely the tail's
        // first.
        float w = float(i) / float(tail);
        out[i] = out[i] * w + samples_[length_ + i] * (1.0f - w);
    }
    return AudioClip::FromFloat(std::move(name), sampleRate_, std::move(out));
}

}  // namespace kh
