#pragma once
// A sound player on a scene object. Play() plays `clip` (restarting it if it was
// playing), PlayOneShot() lays a clip over whatever plays without interrupting it,
// Stop() silences both.
//
// Playback is kept in game time by the source itself, whatever the output device:
// a clip played at pitch p sounds for its length / p game seconds, a looping clip until
// stopped. IsPlaying() is true while the clip started by Play() or any one-shot still
// sounds. Changing `pitch` while playing stretches the rest of the clip; the change
// counts from the end of the previous frame. A source that is disabled (or whose object
// is deactivated) stops; copies of a source start silent.
//
// With spatial set the sound comes from the object's position, heard by the listener on
// the active object tagged "MainCamera" (AudioSystem); otherwise it is heard the same
// everywhere.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace kh {

class AudioSource : public Component {
public:
    KH_COMPONENT(AudioSource)
    AudioSource() = default;
    AudioSource(const AudioSource& o);

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // read clamped to [0, 1]
    float pitch = 1;   // playback speed, read clamped to [0, 10]
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` whenever the source becomes enabled
    bool spatial = false;
    float minDistance = 1;   // full volume up to here (spatial only)
    float maxDistance = 50;  // the volume stops falling beyond this

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip started by Play() (wrapped when looping); 0 when it is not playing.
    double PlaybackTime() const;
    // Clips sounding now (the played one and the one-shots).
    int VoiceCount() const { return int(voices_.size()); }

    float EffectiveVolume() const;
    float EffectivePitch() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class AudioSystem;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // seconds into the clip at foldTime_
        float volumeScale = 1;
        bool oneShot = false;
        uint64_t id = 0;
        int slot = -1;  // the output slot playing it, -1 none yet
    };

    bool CanPlay(const std::shared_ptr<const AudioClip>& c, const char* what);
    void AddVoice(std::shared_ptr<const AudioClip> c, float volumeScale, bool oneShot);
    // Brings every voice's position up to `now` and drops the ones that have ended.
    void Advance(double now);
    double Now() const;
    bool Loops(const Voice& v) const { return !v.oneShot && loop; }

    std::vector<Voice> voices_;
    double foldTime_ = 0;
    bool tracked_ = false;  // known to the AudioSystem
    bool warnedNoClip_ = false;
};

}  // namespace kh
