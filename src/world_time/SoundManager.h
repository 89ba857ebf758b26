#pragma once
// Ambient sound by the hour: every source in the list has a day, an evening and a night
// clip, and on every new hour (and one frame after the start) each one is put on the
// clip for the part of the day. A source already playing its clip is left alone.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class AudioSource;
class TimeController;

struct SoundSource {
    Handle<AudioSource> audioSource;
    std::vector<std::shared_ptr<const AudioClip>> sounds;  // day, evening, night; or none
};

class SoundManager : public Component {
public:
    KH_COMPONENT(SoundManager)

    std::vector<SoundSource> soundSources;
    Handle<TimeController> timeController;
    int hour = 0;  // the hour last used

    // 0 day (06–20), 1 evening (21–22), 2 night (23–05).
    static int ClipIndex(int clockHour);

    void ChangeSounds();
    Routine initHour();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Warns about a badly authored source once, however often the hours turn.
    void WarnOnce(size_t source, const char* problem);
    std::vector<bool> warned_;
};

}  // namespace kh
