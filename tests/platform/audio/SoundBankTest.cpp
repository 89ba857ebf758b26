#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/audio/SoundBank.h"
#include "platform/audio/Synth.h"

using namespace kh;

namespace {

TEST(SoundBank, EveryClipHasItsLengthAndIsAudibleWithoutClipping) {
    struct Case {
        std::string_view name;
        SoundBank::Clip (*get)();
        double seconds;
        float peak;  // what the clip is normalised to
    };
    const Case cases[] = {
        {SoundBank::kFootsteps, SoundBank::Footsteps, 0.35, 0.7f},
        {SoundBank::kEngineHum, SoundBank::EngineHum, 1.0, 0.6f},
        {SoundBank::kCarDoor, SoundBank::CarDoor, 0.7, 0.8f},
        {SoundBank::kAxeHit, SoundBank::AxeHit, 0.5, 0.85f},
        {SoundBank::kWoodKnock, SoundBank::WoodKnock, 0.3, 0.8f},
        {SoundBank::kTakeMaterial, SoundBank::TakeMaterial, 0.3, 0.6f},
        {SoundBank::kPutMaterial, SoundBank::PutMaterial, 0.4, 0.75f},
        {SoundBank::kHammering, SoundBank::Hammering, 1.2, 0.8f},
        {SoundBank::kDoorCreak, SoundBank::DoorCreak, 1.0, 0.6f},
        {SoundBank::kDrinking, SoundBank::Drinking, 1.2, 0.7f},
        {SoundBank::kLetterDrop, SoundBank::LetterDrop, 0.45, 0.6f},
        {SoundBank::kAmbientDay, SoundBank::AmbientDay, 8.0, 0.35f},
        {SoundBank::kAmbientEvening, SoundBank::AmbientEvening, 8.0, 0.3f},
        {SoundBank::kAmbientNight, SoundBank::AmbientNight, 8.0, 0.3f},
        {SoundBank::kCountdownBeep, SoundBank::CountdownBeep, 0.15, 0.6f},
        {SoundBank::kPickup, SoundBank::Pickup, 0.22, 0.55f},
        {SoundBank::kPurchase, SoundBank::Purchase, 0.6, 0.6f},
        {SoundBank::kCoins, SoundBank::Coins, 0.45, 0.55f},
        {SoundBank::kForestBirds, SoundBank::ForestBirds, 8.0, 0.35f},
        {SoundBank::kCuckoo, SoundBank::Cuckoo, 8.0, 0.3f},
        {SoundBank::kNightWind, SoundBank::NightWind, 8.0, 0.3f},
        {SoundBank::kFrogsDay, SoundBank::FrogsDay, 8.0, 0.3f},
        {SoundBank::kFrogsEvening, SoundBank::FrogsEvening, 8.0, 0.32f},
        {SoundBank::kFrogsNight, SoundBank::FrogsNight, 8.0, 0.32f},
    };
    ASSERT_EQ(std::size(cases), SoundBank::Names().size());
    std::set<std::string_view> names;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        SoundBank::Clip clip = c.get();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(SoundBank::ByName(c.name), clip);  // made once, shared
        EXPECT_EQ(clip->SampleRate(), Synth::kSampleRate);
        EXPECT_NEAR(clip->Length(), c.seconds, 1.0 / Synth::kSampleRate);
        // A loop's folded head may sit a little under the normalised peak.
        EXPECT_LE(clip->Peak(), c.peak + 1e-4f);
        EXPECT_GE(clip->Peak(), c.peak * 0.9f);
        // Loud enough to be heard over its length, but not a flat block of sound.
        EXPECT_GT(clip->Rms(), 0.03f);
        EXPECT_LT(clip->Rms(), clip->Peak() * 0.75f);
        names.insert(c.name);
    }
    EXPECT_EQ(names.size(), std::size(cases));
    EXPECT_EQ(SoundBank::ByName("no_such_sound"), nullptr);
}

TEST(SoundBank, LoopsRunOnFromTheirLastSampleIntoTheirFirst) {
    for (std::string_view name : SoundBank::Names()) {
        if (!SoundBank::IsLoop(name)) continue;
        SCOPED_TRACE(std::string(name));
        const std::vector<float>& s = SoundBank::ByName(name)->Samples();
        // The step across the seam is no bigger than the steps just before and after it:
        // no click where the loop starts over.
        float local = 0;
        for (size_t i = 1; i <= 32; ++i)
            local = std::max({local, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
        EXPECT_LE(std::fabs(s.front() - s.back()), 2 * local);
    }
    EXPECT_TRUE(SoundBank::IsLoop(SoundBank::kEngineHum));
    EXPECT_FALSE(SoundBank::IsLoop(SoundBank::kAxeHit));
}

TEST(Synth, SameCallsGiveTheSameSamplesAndTheSeedChangesTheNoise) {
    auto make = [](uint32_t seed) {
        Synth s(0.2f, seed);
        s.Noise(0, 0.2f, 1, {0.001f, 0.05f}, 100, 4000).Tone(0.05f, 0.1f, 440, 220, 0.5f, {}).Normalize(0.5f);
        return s.Build("x");
    };
    EXPECT_EQ(make(3)->Samples(), make(3)->Samples());
    EXPECT_NE(make(3)->Samples(), make(4)->Samples());
    EXPECT_NEAR(make(3)->Peak(), 0.5f, 1e-6);
}

TEST(Synth, ToneHasItsPitchAndEnvelope) {
    // A 100 Hz sine held for 1 s crosses zero upward 100 times.
    Synth s(1.0f, 1, 8000);
    s.Tone(0, 1, 100, 100, 1, {0, 0});
    auto clip = s.Build("sine");
    int crossings = 0;
    const auto& x = clip->Samples();
    for (size_t i = 1; i < x.size(); ++i) crossings += x[i - 1] < 0 && x[i] >= 0;
    EXPECT_NEAR(crossings, 100, 1);
    EXPECT_NEAR(clip->Rms(), 1 / std::sqrt(2.0f), 0.01f);

    // Exponential decay: after one time constant the level is down to 1/e.
    Synth d(1.0f, 1, 8000);
    d.Tone(0, 1, 200, 200, 1, {0, 0.1f});
    auto decayed = d.Build("decay");
    auto peakAround = [&](double t) {
        float p = 0;
        for (int i = 0; i < 40; ++i) p = std::max(p, std::fabs(decayed->Samples()[size_t(t * 8000) + size_t(i)]));
        return p;
    };
    EXPECT_NEAR(peakAround(0.1) / peakAround(0.0), std::exp(-1.0f), 0.05f);
}

}  // namespace

// The bank's clips are synthesised on first use; a deferred clip is made once, and what
// it makes is held to [-1, 1] like any other clip.
TEST(AudioClip, DeferredSamplesAreMadeOnceOnFirstUse) {
    int made = 0;
    auto clip = AudioClip::Deferred("deferred", 1000, [&made] {
        ++made;
        return std::vector<float>{0.5f, 3.0f, -7.0f, NAN};
    });
    EXPECT_EQ(clip->SampleRate(), 1000);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip->SampleCount(), 4);
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f}));
    EXPECT_DOUBLE_EQ(clip->Length(), 0.004);
    EXPECT_EQ(made, 1);
}
