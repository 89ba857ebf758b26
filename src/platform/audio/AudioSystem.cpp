#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace kh {

AudioSystem::AudioSystem(AudioOutput output, const std::string& deviceName) {
    if (output == AudioOutput::Device) {
        std::string error;
        backend_ = OpenAlAudioBackend::Open(deviceName, error);
        if (!backend_) Log::Warning("Sound is off: " + error + ".");
    }
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>();
        isNull_ = true;
    }
    slotVoice_.assign(size_t(backend_->SlotCount()), 0);
    slotSeen_.assign(slotVoice_.size(), 0);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>();
        isNull_ = true;
    }
    slotVoice_.assign(size_t(backend_->SlotCount()), 0);
    slotSeen_.assign(slotVoice_.size(), 0);
}

int AudioSystem::ActiveSlotCount() const {
    int n = 0;
    for (uint64_t v : slotVoice_) n += v != 0;
    return n;
}

void AudioSystem::Track(AudioSource& source) {
    source.tracked_ = true;
    tracked_.emplace_back(&source);
}

bool AudioSystem::HoldsSlot(int slot, uint64_t voiceId) const {
    return slot >= 0 && slotVoice_[size_t(slot)] == voiceId;
}

int AudioSystem::FreeSlot() const {
    for (size_t i = 0; i < slotVoice_.size(); ++i)
        if (slotVoice_[i] == 0) return int(i);
    return -1;
}

void AudioSystem::ApplicationPause(World&, bool paused) { appPaused_ = paused; }

// The main camera; while none is active (the player sits in a car), the screen camera
// drawn on top. Only the cameras' list is read, so riding a fallback camera costs no tree
// walk per frame; a tagged object without a camera (headless runs) is looked for only
// when no camera is on at all.
Object* AudioSystem::FindListener(World& world) {
    Camera* camera = Camera::Main();
    if (!camera) camera = Camera::TopScreenCamera(world);
    return camera ? &camera->GetObject() : world.FindWithTag(kListenerTag);
}

void AudioSystem::UpdateListener(World& world) {
    Object* l = listener_.Get();
    if (!l || !l->ActiveInHierarchy() || !l->CompareTag(kListenerTag)) {
        l = FindListener(world);
        if (!(listener_ == l)) {
            listener_ = l;
            listenerVersion_ = 0;
        }
    }
    if (!l || l->TransformVersion() == listenerVersion_) return;
    listenerVersion_ = l->TransformVersion();
    backend_->SetListener(l->Position(), l->Forward(), l->Up());
}

void AudioSystem::Render(World& world) {
    ++stamp_;
    float timeScale = world.TimeScale();
    bool pause = appPaused_ || world.Paused() || timeScale <= 0;
    if (pause != paused_) {
        paused_ = pause;
        backend_->SetPaused(pause);
    }
    UpdateListener(world);

    // First find which voices still hold their slots and free the others, so that a
    // voice that ended this frame makes room for one that starts this frame.
    double now = world.TimeSinceStart();
    size_t kept = 0;
    for (size_t i = 0; i < tracked_.size(); ++i) {
        AudioSource* s = tracked_[i].Get();
        if (!s || s->IsDestroyRequested()) continue;
        s->Advance(now);
        if (s->voices_.empty()) {
            s->tracked_ = false;
            continue;
        }
        if (kept != i) tracked_[kept] = tracked_[i];
        ++kept;
        for (const AudioSource::Voice& v : s->voices_)
            if (HoldsSlot(v.slot, v.id)) slotSeen_[size_t(v.slot)] = stamp_;
    }
    tracked_.resize(kept);
    for (size_t slot = 0; slot < slotVoice_.size(); ++slot) {
        if (slotVoice_[slot] != 0 && slotSeen_[slot] != stamp_) {
            backend_->Stop(int(slot));
            slotVoice_[slot] = 0;
        }
    }

    for (const Handle<AudioSource>& h : tracked_) {
        AudioSource& s = *h.Get();
        VoiceParams p;
        p.pitch = s.EffectivePitch() * (timeScale > 0 ? timeScale : 1);
        p.spatial = s.spatial;
        p.position = s.spatial ? s.GetObject().Position() : Vec3{};
        p.minDistance = s.minDistance;
        p.maxDistance = s.maxDistance;
        for (AudioSource::Voice& v : s.voices_) {
            p.gain = s.EffectiveVolume() * v.volumeScale;
            p.loop = s.Loops(v);
            if (HoldsSlot(v.slot, v.id)) {
                backend_->Update(v.slot, p);
                continue;
            }
            v.slot = FreeSlot();
            if (v.slot < 0) continue;  // every slot taken: silent until one frees up
            slotVoice_[size_t(v.slot)] = v.id;
            slotSeen_[size_t(v.slot)] = stamp_;
            backend_->Play(v.slot, *v.clip, v.position, p);
        }
    }
}

}  // namespace kh
