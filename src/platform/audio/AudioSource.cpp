/*
 * Keeps a list of sounding voices per source and moves them on by game time, so playback ends on
 * schedule with or without a sound device. Play and PlayOneShot check the clip and add a voice;
 * LateUpdate folds the elapsed time into the positions each frame. Every position is valid as of
 * foldTime_, and the const queries add the time since then without storing it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace kh {
namespace {

uint64_t NextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

// Voices, clock and tracking flag keep their defaults, so the copy registers with the AudioSystem
// itself when it first plays.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      spatial(o.spatial),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance) {}

float AudioSource::EffectiveVolume() const { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
float AudioSource::EffectivePitch() const { return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 10.0f) : 1.0f; }

double AudioSource::Now() const { return GetWorld().TimeSinceStart(); }

bool AudioSource::CanPlay(const std::shared_ptr<const AudioClip>& c, const char* what) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string(what) + " on the disabled audio source of '" + GetObject().Name() + "' is ignored.");
        return false;
    }
    // Counting the samples generates a deferred clip here. The warning appears once per source.
    if (!c || c->SampleCount() == 0) {
        if (!warnedNoClip_)
            Log::Warning(std::string(what) + " on the audio source of '" + GetObject().Name() + "' has no clip.");
        warnedNoClip_ = true;
        return false;
    }
    return true;
}

void AudioSource::AddVoice(std::shared_ptr<const AudioClip> c, float volumeScale, bool oneShot) {
    // Folding first brings foldTime_ to now, so the new voice starts at 0. With a last fold at
    // 10.00 and a start at 10.02, it would otherwise gain 0.02 s it never played.
    Advance(Now());
    Voice v;
    v.clip = std::move(c);
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.id = NextVoiceId();
    voices_.push_back(std::move(v));
    if (!tracked_)
        if (AudioSystem* system = GetWorld().GetSystem<AudioSystem>()) system->Track(*this);
}

void AudioSource::Play() {
    if (!CanPlay(clip, "Play")) return;
    // Removes the previously played voice but leaves one-shots sounding, so at most one voice is
    // not a one-shot.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.oneShot; }),
                  voices_.end());
    AddVoice(clip, 1, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "PlayOneShot")) return;
    AddVoice(std::move(oneShot), std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f, true);
}

void AudioSource::Stop() { voices_.clear(); }

void AudioSource::Advance(double now) {
    double dt = now - foldTime_;
    // The clock moves on even with no voices, so idle time is not charged to a later one.
    foldTime_ = now;
    if (dt <= 0 || voices_.empty()) return;
    double step = dt * EffectivePitch();
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        double length = v.clip->Length();
        v.position += step;
        // Example: at pitch 2, 0.5 s adds 1.0; a looping 0.8 s clip at 0.1 reaches 1.1 and wraps
        // to 0.3. CanPlay has ruled out zero lengths, for which fmod would give NaN.
        if (Loops(v)) v.position = std::fmod(v.position, length);
        else if (v.position >= length) continue;
        // Survivors slide down over ended voices, keeping their order.
        if (kept != i) voices_[kept] = std::move(v);
        ++kept;
    }
    voices_.resize(kept);
}

bool AudioSource::IsPlaying() const {
    double step = (Now() - foldTime_) * EffectivePitch();
    for (const Voice& v : voices_)
        if (Loops(v) || v.position + step < v.clip->Length()) return true;
    return false;
}

double AudioSource::PlaybackTime() const {
    double step = (Now() - foldTime_) * EffectivePitch();
    for (const Voice& v : voices_) {
        if (v.oneShot) continue;
        double length = v.clip->Length();
        double p = v.position + step;
        if (Loops(v)) return std::fmod(p, length);
        return p < length ? p : 0.0;
    }
    return 0.0;
}

void AudioSource::OnEnable() {
    // Restarts the clock so that time spent disabled does not count as playback.
    foldTime_ = Now();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (!voices_.empty()) Advance(Now());
}

}  // namespace kh
