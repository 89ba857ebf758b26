#pragma once
// Sound output for the world. Add it once: world.AddSystem<AudioSystem>(AudioOutput::Device)
// in the windowed game, AudioOutput::Null (the default) headless and in tests.
//
// At the end of every frame (Render) it hands the voices of playing sources to the
// output: new ones get a slot, ended or stopped ones give theirs back, volume, pitch
// and position follow the source. The listener sits on the active object tagged
// "MainCamera"; while none is active, on the screen camera drawn on top (the highest
// depth), so that in a car it rides with the car camera. Sound holds while the world is paused or its time scale is 0, and
// pitch is scaled by the time scale, so what is heard keeps to game time as the
// sources' bookkeeping does. When every slot is taken a new voice stays silent (it is
// still counted as playing) until one frees up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace kh {

class AudioSource;

enum class AudioOutput {
    Null,    // silent
    Device,  // OpenAL; falls back to Null (logged) when no device opens
};

class AudioSystem : public EngineSystem {
public:
    static constexpr const char* kListenerTag = "MainCamera";

    // `deviceName` picks an OpenAL device by name (empty: the default one).
    explicit AudioSystem(AudioOutput output = AudioOutput::Null, const std::string& deviceName = {});
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    const char* BackendName() const { return backend_->Name(); }
    bool IsNull() const { return isNull_; }
    // Voices that hold an output slot after the last frame.
    int ActiveSlotCount() const;

    void Render(World& world) override;
    void ApplicationPause(World& world, bool paused) override;

private:
    friend class AudioSource;
    void Track(AudioSource& source);
    void UpdateListener(World& world);
    static Object* FindListener(World& world);
    bool HoldsSlot(int slot, uint64_t voiceId) const;
    int FreeSlot() const;

    std::unique_ptr<AudioBackend> backend_;
    bool isNull_ = false;
    std::vector<Handle<AudioSource>> tracked_;
    std::vector<uint64_t> slotVoice_;  // voice id per slot, 0 free
    std::vector<uint64_t> slotSeen_;   // frame stamp of the last frame the voice was alive
    uint64_t stamp_ = 0;
    Handle<Object> listener_;
    uint64_t listenerVersion_ = 0;
    bool paused_ = false;
    bool appPaused_ = false;
};

}  // namespace kh
