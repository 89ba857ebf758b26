#pragma once
// Sound through OpenAL Soft: one OpenAL source per slot, one buffer per clip (uploaded
// on first use as 16-bit mono and kept). OpenAL's frame is right-handed with -z ahead,
// ours has +z ahead, so z is mirrored on the way in.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace kh {

class OpenAlAudioBackend : public AudioBackend {
public:
    // Opens `deviceName` (empty: the default output). None, with `error`, when no device
    // or context can be had.
    static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& deviceName, std::string& error);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    const char* Name() const override { return "openal"; }
    int SlotCount() const override { return int(sources_.size()); }
    void Play(int slot, const AudioClip& clip, double offsetSeconds, const VoiceParams& params) override;
    void Update(int slot, const VoiceParams& params) override;
    void Stop(int slot) override;
    void SetListener(Vec3 position, Vec3 forward, Vec3 up) override;
    void SetPaused(bool paused) override;

private:
    static constexpr int kWantedSlots = 32;
    OpenAlAudioBackend() = default;
    unsigned BufferFor(const AudioClip& clip);
    void Apply(int slot, const VoiceParams& params);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::vector<unsigned> sources_;
    std::vector<VoiceParams> applied_;
    std::vector<char> active_;
    std::unordered_map<uint64_t, unsigned> buffers_;
    bool paused_ = false;
};

}  // namespace kh
