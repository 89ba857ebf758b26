/*
 * Checks how an AudioSource keeps time when the audio system is added without an output: when it
 * starts, how long it counts as playing and what stops it. The fixture builds a world with one
 * source, and its two helpers advance that world in fixed frames, one recording the playing state
 * after each frame and the other reporting the moment it ends. Both can call a hook with the
 * elapsed time, which lets a test change the source in mid-play.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"

using namespace kh;

namespace {

// Frames of 1/8 s: exact in binary, so game time lands on the clip ends exactly.
constexpr float kFrame = 0.125f;

// The clip has 1000 samples per second, so 0.25 s makes 250 samples. Their value is constant, as
// only the length matters to these tests.
std::shared_ptr<const AudioClip> ClipOf(double seconds, std::string name = "test") {
    return AudioClip::FromFloat(std::move(name), 1000, std::vector<float>(size_t(seconds * 1000), 0.25f));
}

struct AudioFixture : ::testing::Test {
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>();
    AudioSource* source = nullptr;

    void SetUp() override {
        world.BuildScene("test", [&](World& w) { source = &w.CreateObject("Speaker").AddComponent<AudioSource>(); });
        world.Frame(kFrame);
    }
    // Runs frames until `seconds` of game time have passed, returning IsPlaying after each.
    std::vector<bool> Run(double seconds, const std::function<void(double)>& atTime = {}) {
        std::vector<bool> out;
        double start = world.TimeSinceStart();
        // The small slack keeps rounding in the time difference from adding one more frame: 1.25 s
        // is 10 frames of 0.125 s.
        while (world.TimeSinceStart() - start < seconds - 1e-9) {
            world.Frame(kFrame);
            // The hook runs before the state is read, so a change made at time t already shows in
            // the entry for t.
            if (atTime) atTime(world.TimeSinceStart() - start);
            out.push_back(source->IsPlaying());
        }
        return out;
    }
    // Game seconds after which the source stopped playing (-1: still playing).
    double StopsAfter(double limit, const std::function<void(double)>& atTime = {}) {
        double start = world.TimeSinceStart();
        while (world.TimeSinceStart() - start < limit - 1e-9) {
            world.Frame(kFrame);
            double t = world.TimeSinceStart() - start;
            if (atTime) atTime(t);
            if (!source->IsPlaying()) return t;
        }
        return -1;
    }
};

TEST_F(AudioFixture, NullOutputKeepsPlayingForTheClipLengthOverPitch) {
    struct Case {
        const char* name;
        double clipSeconds;
        float pitch;
        float timeScale;
        double stopsAfter;  // game seconds; -1 still playing after 4 s
        std::function<void(AudioSource&, double)> during;
    };
    // Times follow from clip length over pitch. Dropping to pitch 0.5 at 0.5 s leaves half a
    // second of clip that now takes 1 s, so it ends at 1.5. A looping 0.5 s clip wraps at 0.5 and
    // 1.0; with the loop turned off at 1.25 it plays out the third pass, to 1.5.
    const std::vector<Case> cases = {
        {"pitch 1 lasts the clip", 1.0, 1, 1, 1.0, {}},
        {"pitch 2 halves it", 1.0, 2, 1, 0.5, {}},
        {"pitch 0.5 doubles it", 1.0, 0.5f, 1, 2.0, {}},
        {"pitch 0 holds it", 1.0, 0, 1, -1, {}},
        {"negative pitch reads as 0", 1.0, -2, 1, -1, {}},
        {"time scale 0.5 counts game time", 1.0, 1, 0.5f, 1.0, {}},
        {"pitch dropped half-way stretches the rest", 1.0, 1, 1, 1.5,
         [](AudioSource& s, double t) {
             // Comparing for equality works because the frame length is exact in binary and the
             // elapsed time hits 0.5 precisely.
             if (t == 0.5) s.pitch = 0.5f;
         }},
        {"looping plays on", 0.5, 1, 1, -1, [](AudioSource& s, double) { s.loop = true; }},
        {"turning the loop off ends the current pass", 0.5, 1, 1, 1.5,
         [](AudioSource& s, double t) { s.loop = t < 1.25; }},
        {"Play again restarts", 1.0, 1, 1, 1.5,
         [](AudioSource& s, double t) {
             if (t == 0.5) s.Play();
         }},
        {"Stop ends at once", 1.0, 1, 1, 0.25,
         [](AudioSource& s, double t) {
             if (t == 0.25) s.Stop();
         }},
        {"disabling stops", 1.0, 1, 1, 0.25,
         [](AudioSource& s, double t) {
             if (t == 0.25) s.SetEnabled(false);
         }},
        {"deactivating the object stops", 1.0, 1, 1, 0.25,
         [](AudioSource& s, double t) {
             if (t == 0.25) s.GetObject().SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one source, and some leave it disabled, inactive, looping or at another
        // pitch, so these settings are put back before playing.
        world.SetTimeScale(c.timeScale);
        source->GetObject().SetActive(true);
        source->SetEnabled(true);
        source->loop = false;
        source->pitch = c.pitch;
        source->clip = ClipOf(c.clipSeconds);
        // The hook runs once at time 0 before Play, so that a case about looping starts with the
        // loop already on.
        if (c.during) c.during(*source, 0);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        double stopped = StopsAfter(4, [&](double t) {
            if (c.during) c.during(*source, t);
        });
        EXPECT_DOUBLE_EQ(stopped, c.stopsAfter);
        // Cases that hold or loop are still playing at the limit and must not run on into the next
        // one.
        source->Stop();
    }
}

TEST_F(AudioFixture, OneShotsOverlapThePlayedClipAndCountAsPlaying) {
    source->clip = ClipOf(0.5);
    source->Play();
    world.Frame(kFrame);
    source->PlayOneShot(ClipOf(1.0, "long"));
    source->PlayOneShot(ClipOf(0.25, "short"));
    EXPECT_EQ(source->VoiceCount(), 3);
    EXPECT_DOUBLE_EQ(source->PlaybackTime(), 0.125);

    // Play restarts only its own clip; the one-shots go on.
    source->Play();
    EXPECT_DOUBLE_EQ(source->PlaybackTime(), 0);
    EXPECT_EQ(source->VoiceCount(), 3);
    // Ten frames follow the restart. The restarted clip ends at 0.5 s and the short one-shot at
    // 0.25 s, but the long one ends at 1.0 s, the eighth frame, which therefore already reads
    // false after seven true entries.
    std::vector<bool> playing = Run(1.25);
    EXPECT_EQ(source->VoiceCount(), 0);
    // The long one-shot ends a second after the restart.
    std::vector<bool> expected = {true, true, true, true, true, true, true, false, false, false};
    EXPECT_EQ(playing, expected);
}

TEST_F(AudioFixture, RefusedPlaysLeaveTheSourceSilentWithOneDiagnostic) {
    LogCapture log;
    source->Play();  // no clip
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    // Three refused calls share a single log entry, so a play repeated every frame does not flood
    // the log.
    EXPECT_EQ(log.Entries().size(), 1u);

    source->clip = ClipOf(1);
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.ContainsSubstring("disabled"));
}

TEST_F(AudioFixture, CopiesStartSilentAndPlayOnAwakeStartsWhenEnabled) {
    source->clip = ClipOf(1);
    source->playOnAwake = true;
    source->Play();
    Object& copy = world.Instantiate(source->GetObject());
    auto* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, source->clip);
    EXPECT_TRUE(copied->IsPlaying());  // played on enable, not carried over
    EXPECT_DOUBLE_EQ(copied->PlaybackTime(), 0);

    // Disabling stops the sound, and with playOnAwake off enabling it again does not bring it
    // back.
    copied->playOnAwake = false;
    copied->SetEnabled(false);
    copied->SetEnabled(true);
    EXPECT_FALSE(copied->IsPlaying());
}

}  // namespace
