/*
 * Picks one clip index from the clock's hour and applies it to the sound sources in turn. Start's
 * delayed routine and the hour event both end in ChangeSounds, so the start needs no separate
 * rule. Sources that are set up wrongly are skipped with a warning, and warned_ remembers which
 * have had theirs.
 */
#include "world_time/SoundManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "world_time/TimeController.h"

namespace kh {

int SoundManager::ClipIndex(int clockHour) {
    if (clockHour >= 6 && clockHour <= 20) return 0;
    if (clockHour == 21 || clockHour == 22) return 1;
    return 2;
}

void SoundManager::Start() {
    if (!timeController) Log::Warning("SoundManager: no clock; the ambient sound does not follow the hours");
    StartRoutine(initHour());
}

void SoundManager::OnEnable() { TimeController::OnNewHour.Add(this, &SoundManager::ChangeSounds); }

void SoundManager::OnDisable() { TimeController::OnNewHour.Remove(this, &SoundManager::ChangeSounds); }

Routine SoundManager::initHour() {
    // Gives the clock a frame to load its hour, which is 0, a night hour, until then.
    co_await NextFrame{};
    ChangeSounds();
}

void SoundManager::ChangeSounds() {
    const TimeController* clock = timeController.Get();
    if (!clock) return;
    hour = clock->Hours();
    int index = ClipIndex(hour);
    // Keeps one flag per source, which WarnOnce relies on when it indexes; a list of a new length
    // starts with no warnings given.
    if (warned_.size() != soundSources.size()) warned_.assign(soundSources.size(), false);
    for (size_t i = 0; i < soundSources.size(); ++i) {
        const SoundSource& s = soundSources[i];
        // An empty list is allowed and means no ambient change, so it brings no warning.
        if (s.sounds.empty()) continue;
        if (s.sounds.size() != 3) {
            WarnOnce(i, "needs a day, an evening and a night clip");
            continue;
        }
        const std::shared_ptr<const AudioClip>& clip = s.sounds[size_t(index)];
        AudioSource* source = s.audioSource.Get();
        if (!clip || !source) {
            WarnOnce(i, clip ? "has no sound player" : "has an empty clip");
            continue;
        }
        // Only this source is skipped: the ones after it may still need their change.
        if (source->IsPlaying() && source->clip == clip) continue;
        source->clip = clip;
        source->Play();
    }
}

void SoundManager::WarnOnce(size_t source, const char* problem) {
    if (warned_[source]) return;
    warned_[source] = true;
    Log::Warning("SoundManager: sound source " + std::to_string(source) + " " + problem + "; it is skipped");
}

}  // namespace kh
