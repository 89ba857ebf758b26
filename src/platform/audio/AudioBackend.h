#pragma once
// What the AudioSystem asks of a sound output. The output has a fixed number of slots,
// each playing at most one clip; the system decides which voice goes in which slot and
// keeps the game-time bookkeeping itself, so an output only makes noise.
// Positions are the game's world coordinates (x right, y up, z forward).
#include "platform/base/Math.h"

namespace kh {

class AudioClip;

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;  // false: heard at the listener
    Vec3 position;
    float minDistance = 1;
    float maxDistance = 50;
    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual int SlotCount() const = 0;
    // Starts `clip` in `slot` from `offsetSeconds` (the slot is free).
    virtual void Play(int slot, const AudioClip& clip, double offsetSeconds, const VoiceParams& params) = 0;
    virtual void Update(int slot, const VoiceParams& params) = 0;
    // Silences `slot`; it becomes free.
    virtual void Stop(int slot) = 0;
    virtual void SetListener(Vec3 position, Vec3 forward, Vec3 up) = 0;
    // Holds every slot where it is (the game is paused) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace kh
