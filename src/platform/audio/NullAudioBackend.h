#pragma once
// The output of headless runs, CI and machines without a sound device: silent. The
// sources' own bookkeeping gives the same is-playing answers as with a device.
#include "platform/audio/AudioBackend.h"

namespace kh {

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    int SlotCount() const override { return 64; }
    void Play(int, const AudioClip&, double, const VoiceParams&) override {}
    void Update(int, const VoiceParams&) override {}
    void Stop(int) override {}
    void SetListener(Vec3, Vec3, Vec3) override {}
    void SetPaused(bool) override {}
};

}  // namespace kh
