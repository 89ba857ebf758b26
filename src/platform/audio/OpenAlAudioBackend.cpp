/*
 * Plays clips through OpenAL sources addressed by slot number. Open() acquires the device, the
 * context and the sources, and hands out an object only if it got all of them; the destructor
 * releases them in reverse. Play() attaches a clip's buffer to the slot's source and sends the
 * parameters through Apply(), which records them so that Update() can skip a call that changes
 * nothing. sources_, applied_ and active_ share the slot as their index, and slots are not
 * range-checked here.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

namespace kh {
namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& deviceName, std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error = deviceName.empty() ? "no sound device could be opened"
                                   : "the sound device '" + deviceName + "' could not be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // No object owns the handles yet, so this path releases them by hand, the context before
        // its device.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "no sound context could be made on the device";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    b->device_ = device;
    b->context_ = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    for (int i = 0; i < kWantedSlots; ++i) {
        ALuint s = 0;
        // Clears any leftover error, so that the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;  // the device has fewer voices; make do
        b->sources_.push_back(s);
    }
    // Sized by the sources really obtained: if the 21st request fails, all three lists hold 20
    // entries and SlotCount() reports 20.
    b->applied_.resize(b->sources_.size());
    b->active_.assign(b->sources_.size(), 0);
    // b already owns the device and the context, so returning null here makes its destructor close
    // both.
    if (b->sources_.empty()) {
        error = "the sound device gives no voices";
        return nullptr;
    }
    return b;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // OpenAL will not delete a buffer that is still attached to a source, so the sources let go of
    // theirs first.
    for (unsigned s : sources_) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(Context(context_));
    if (device_) alcCloseDevice(Device(device_));
}

unsigned OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
    // Keyed by clip id, so the conversion and upload run once per id and later plays reuse the
    // buffer.
    auto it = buffers_.find(clip.Id());
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    std::vector<int16_t> pcm = clip.ToInt16();
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), clip.SampleRate());
    buffers_.emplace(clip.Id(), buffer);
    return buffer;
}

void OpenAlAudioBackend::Apply(int slot, const VoiceParams& p) {
    ALuint s = sources_[size_t(slot)];
    alSourcef(s, AL_GAIN, p.gain);
    // Pitch 0 would be rejected by some drivers; the game-time bookkeeping holds it anyway.
    alSourcef(s, AL_PITCH, p.pitch > 0.01f ? p.pitch : 0.01f);
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // A non-spatial voice sits at offset zero from the listener, so moving the listener neither
    // pans nor fades it.
    alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    if (p.spatial) alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    else alSource3f(s, AL_POSITION, 0, 0, 0);
    // Keeps the distances usable for the clamped model: a minDistance of 0 becomes 0.01, and a
    // minimum of 5 with a maximum of 2 gives a maximum of 5.
    alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance > 0 ? p.minDistance : 0.01f);
    alSourcef(s, AL_MAX_DISTANCE, p.maxDistance > p.minDistance ? p.maxDistance : p.minDistance);
    applied_[size_t(slot)] = p;
}

void OpenAlAudioBackend::Play(int slot, const AudioClip& clip, double offsetSeconds, const VoiceParams& params) {
    ALuint s = sources_[size_t(slot)];
    // A playing or paused source refuses a new buffer, hence the stop before the attach.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, ALint(BufferFor(clip)));
    Apply(slot, params);
    // The offset refers to the attached buffer, so it has to come after AL_BUFFER is set.
    alSourcef(s, AL_SEC_OFFSET, float(offsetSeconds));
    active_[size_t(slot)] = 1;
    if (!paused_) alSourcePlay(s);
}

void OpenAlAudioBackend::Update(int slot, const VoiceParams& params) {
    if (!(applied_[size_t(slot)] == params)) Apply(slot, params);
}

void OpenAlAudioBackend::Stop(int slot) {
    ALuint s = sources_[size_t(slot)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    active_[size_t(slot)] = 0;
}

void OpenAlAudioBackend::SetListener(Vec3 position, Vec3 forward, Vec3 up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL wants the forward vector first and the up vector second, in one array of six.
    ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (!active_[i]) continue;
        ALint state = 0;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(sources_[i]);
        else if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(sources_[i]);
    }
}

}  // namespace kh
