/*
 * Checks that ambient sources play the clip for the part of the day. The scene starts the clock at
 * a chosen phase and gives the manager three good sources and some badly authored entries; the
 * tests then step the clock and list what the good ones play. The first choice comes one frame
 * after the start, so each scene test runs two zero-length frames before it expects sound. Later
 * choices come when the hour turns or on a direct call.
 */
#include <gtest/gtest.h>

#include "ClockScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/base/Log.h"
#include "world_time/SoundManager.h"

using namespace kh;
using test::Phase;

namespace {

TEST(SoundManager, PartsOfTheDayByHour) {
    // Index 0 is day, from 6 to 20; 1 is evening, at 21 and 22; 2 is night, from 23 through 5.
    const int expected[24] = {2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2};
    for (int h = 0; h < 24; ++h) EXPECT_EQ(SoundManager::ClipIndex(h), expected[h]) << h;
}

// Three ambient sources with their own clips, and two badly authored ones.
struct Ambience : test::ClockScene {
    Handle<SoundManager> manager;
    // Holds the three good sources only. The spare is left out, so Playing() returns three names
    // in authoring order.
    std::vector<Handle<AudioSource>> sources;

    void BuildAmbience(float phase) {
        StoreTime(phase, 0);
        Build([&](TimeController& clock) {
            clock.dayDurationInSeconds = test::kMinutePerStep;
            World& w = clock.GetWorld();
            auto& m = w.CreateObject("Ambience").AddComponent<SoundManager>();
            m.timeController = &clock;
            // The columns are day, evening and night, the same order as the indices ClipIndex
            // returns.
            const SoundBank::Clip clips[3][3] = {
                {SoundBank::AmbientDay(), SoundBank::AmbientEvening(), SoundBank::AmbientNight()},
                {SoundBank::ForestBirds(), SoundBank::Cuckoo(), SoundBank::NightWind()},
                {SoundBank::FrogsDay(), SoundBank::FrogsEvening(), SoundBank::FrogsNight()},
            };
            for (const auto& set : clips) {
                auto& s = w.CreateObject("Source").AddComponent<AudioSource>();
                s.loop = true;
                sources.push_back(&s);
                m.soundSources.push_back({&s, {set[0], set[1], set[2]}});
            }
            auto& spare = w.CreateObject("Spare").AddComponent<AudioSource>();
            m.soundSources.push_back({&spare, {}});  // no clips: skipped quietly
            m.soundSources.push_back({&spare, {SoundBank::AmbientDay(), SoundBank::AmbientNight()}});
            m.soundSources.push_back({&spare, {SoundBank::AmbientDay(), nullptr, nullptr}});
            manager = &m;
        });
    }
    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        for (const auto& s : sources) out.push_back(s->IsPlaying() && s->clip ? s->clip->Name() : "<none>");
        return out;
    }
};

TEST(SoundManager, OneFrameAfterTheStartAndAtEveryHourEachSourceTakesItsClip) {
    Ambience scene;
    scene.BuildAmbience(Phase(20, 59, 30));
    scene.world.Frame(0);
    // The start alone plays nothing; the next frame makes the first choice.
    EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"<none>", "<none>", "<none>"}));
    scene.world.Frame(0);
    EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"ambient_day", "forest_birds", "frogs_day"}));
    scene.Steps(1);  // 21:00
    EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"ambient_evening", "cuckoo", "frogs_evening"}));
    // One step is one game minute, so 120 steps lead from 21:00 to 23:00, past 22:00, which is
    // still evening.
    scene.Steps(120);  // 23:00
    EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"ambient_night", "night_wind", "frogs_night"}));
}

TEST(SoundManager, ASourceAlreadyOnItsClipKeepsPlayingAndTheOthersStillSwitch) {
    Ambience scene;
    scene.BuildAmbience(Phase(20, 58, 30));
    scene.world.Frame(0);
    scene.world.Frame(0);  // day clips
    // Puts one source on the evening clip ahead of time, so at 21:00 it has nothing to change
    // while the other two do.
    scene.sources[0]->clip = SoundBank::AmbientEvening();
    scene.sources[0]->Play();
    scene.Steps(1);  // 20:59
    double into = scene.sources[0]->PlaybackTime();
    // The position must be above zero here, or a restart at 21:00 could not be told from playing
    // on.
    ASSERT_GT(into, 0.0);
    scene.Steps(1);  // 21:00
    EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"ambient_evening", "cuckoo", "frogs_evening"}));
    // One step adds 0.02 s. A restarted clip would have lost the time in "into" and missed the
    // narrow tolerance.
    EXPECT_NEAR(scene.sources[0]->PlaybackTime(), into + 0.02, 1e-6);  // not restarted
}

TEST(SoundManager, BadlyAuthoredSourcesAreSkippedWithOneWarningEach) {
    LogCapture log;
    Ambience scene;
    scene.BuildAmbience(Phase(23, 30));
    scene.world.Frame(0);
    scene.world.Frame(0);
    // Together with the choice made after the start, the bad entries are met four times, yet each
    // may warn only once.
    for (int i = 0; i < 3; ++i) scene.manager->ChangeSounds();
    // Numbers count from zero over the whole list: 0 to 2 are the good sources, 3 has no clips and
    // stays quiet, 4 has two clips and 5 has empty ones.
    EXPECT_EQ(log.Count("SoundManager: sound source 4 needs a day, an evening and a night clip; it is skipped"), 1u);
    EXPECT_EQ(log.Count("SoundManager: sound source 5 has an empty clip; it is skipped"), 1u);
    EXPECT_EQ(scene.Playing(), (std::vector<std::string>{"ambient_night", "night_wind", "frogs_night"}));
}

}  // namespace
