/*
 * Builds sound effects and ambient loops from layered tones and filtered noise, with no audio
 * files involved. Each maker mixes its layers into a Synth, normalises the mix and builds a clip
 * under its name. Entries() ties name, maker and loop flag together; Find() searches it, and
 * Cached() wraps a maker in a deferred clip that later requests share. The public getters,
 * ByName(), Names() and IsLoop() all rest on that table, so a new sound needs a row there as well
 * as a maker.
 */
#include "platform/audio/SoundBank.h"

#include <functional>
#include <map>
#include <string>

#include "platform/audio/Synth.h"

namespace kh {
namespace {

using Clip = SoundBank::Clip;

// A low thud whose tone drops an octave, from 110 to 55 Hz, followed 0.03 s later by a quieter,
// higher layer of grit.
Clip MakeFootsteps() {
    Synth s(0.35f, 11);
    s.Noise(0, 0.12f, 0.9f, {0.002f, 0.035f}, 80, 1800)
        .Tone(0, 0.15f, 110, 55, 0.6f, {0.002f, 0.04f})
        .Noise(0.03f, 0.2f, 0.25f, {0.01f, 0.06f}, 1500, 6000)
        .Normalize(0.7f);
    return s.Build(std::string(SoundBank::kFootsteps));
}

// At the 40 Hz base the tones lie at 40, 80, 120, 200 and 20 Hz, all whole numbers. A base of 41
// would put the f / 2 layer at 20.5 Hz, and its half cycle would break the loop.
Clip MakeEngineHum() {
    // Whole cycles per second everywhere, so the 1 s loop has no seam.
    constexpr float f = SoundBank::kEngineHumBaseHz;
    Synth s = Synth::Loopable(1.0f, 0.1f, 12);
    // Each layer covers the whole span, so none starts or ends inside the loop.
    float span = s.Span();
    // Continuous waves only: a saw or square would jump at the seam.
    s.Tone(0, span, f, f, 0.5f, {0, 0}, Wave::Triangle)
        .Tone(0, span, 2 * f, 2 * f, 0.35f, {0, 0})
        .Tone(0, span, 3 * f, 3 * f, 0.2f, {0, 0})
        .Tone(0, span, 5 * f, 5 * f, 0.1f, {0, 0})
        .Tone(0, span, f / 2, f / 2, 0.15f, {0, 0}, Wave::Triangle)
        .Noise(0, span, 0.15f, {0, 0}, 40, 400)
        .Swell(0, span, 10, 0.25f)  // firing pulses
        .Normalize(0.6f);
    return s.Build(std::string(SoundBank::kEngineHum));
}

// The bright burst at 0 is the latch, the low tone and noise at 0.02 s the thump, and the short
// burst at 0.12 s a second click.
Clip MakeCarDoor() {
    Synth s(0.7f, 13);
    s.Noise(0, 0.03f, 1.0f, {0.001f, 0.01f}, 1500, 8000)
        .Tone(0.02f, 0.35f, 90, 60, 0.9f, {0.003f, 0.08f})
        .Noise(0.02f, 0.3f, 0.5f, {0.002f, 0.07f}, 60, 700)
        .Noise(0.12f, 0.02f, 0.5f, {0.001f, 0.006f}, 2000, 9000)
        .Normalize(0.8f);
    return s.Build(std::string(SoundBank::kCarDoor));
}

// The two tones, near 420 and 190 Hz, are not whole multiples of each other, which keeps the hit
// from sounding like a musical note.
Clip MakeAxeHit() {
    Synth s(0.5f, 14);
    s.Noise(0, 0.02f, 1.0f, {0.0005f, 0.005f}, 2000, 0)
        .Tone(0, 0.35f, 420, 380, 0.6f, {0.001f, 0.06f})
        .Tone(0, 0.4f, 190, 170, 0.7f, {0.001f, 0.09f})
        .Noise(0, 0.25f, 0.4f, {0.001f, 0.05f}, 300, 3000)
        .Normalize(0.85f);
    return s.Build(std::string(SoundBank::kAxeHit));
}

// The higher tone is quieter and shorter than the lower one, so the knock starts bright and ends
// dull.
Clip MakeWoodKnock() {
    Synth s(0.3f, 15);
    s.Tone(0, 0.25f, 310, 300, 0.8f, {0.001f, 0.03f})
        .Tone(0, 0.2f, 740, 720, 0.4f, {0.001f, 0.02f})
        .Noise(0, 0.03f, 0.5f, {0.0005f, 0.008f}, 800, 5000)
        .Normalize(0.8f);
    return s.Build(std::string(SoundBank::kWoodKnock));
}

// The tone rises from 220 to 330 Hz, while its counterpart for putting down falls from 120 to 70
// Hz, so the two actions can be told apart by ear.
Clip MakeTakeMaterial() {
    Synth s(0.3f, 16);
    s.Noise(0, 0.25f, 0.6f, {0.04f, 0.06f}, 400, 4000)
        .Tone(0.02f, 0.12f, 220, 330, 0.3f, {0.01f, 0.04f})
        .Normalize(0.6f);
    return s.Build(std::string(SoundBank::kTakeMaterial));
}

Clip MakePutMaterial() {
    Synth s(0.4f, 17);
    s.Noise(0, 0.2f, 0.6f, {0.002f, 0.05f}, 80, 1200)
        .Tone(0, 0.25f, 120, 70, 0.8f, {0.002f, 0.06f})
        .Normalize(0.75f);
    return s.Build(std::string(SoundBank::kPutMaterial));
}

Clip MakeHammering() {
    Synth s(1.2f, 18);
    for (int i = 0; i < 3; ++i) {
        // Blows start at 0, 0.4 and 0.8 s; the last one's ring ends at 1.15 s, just inside the 1.2
        // s clip. A longer ring or wider spacing needs a longer clip.
        float t = 0.4f * float(i);
        s.Tone(t, 0.35f, 1250, 1240, 0.35f, {0.0005f, 0.05f})
            .Tone(t, 0.3f, 160, 90, 0.8f, {0.001f, 0.04f})
            .Noise(t, 0.04f, 0.8f, {0.0005f, 0.01f}, 500, 6000);
    }
    s.Normalize(0.8f);
    return s.Build(std::string(SoundBank::kHammering));
}

Clip MakeDoorCreak() {
    Synth s(1.0f, 19);
    // Two saw waves glide upwards together, and the swell at 23 per second chops them into about
    // 20 pulses over the 0.9 s.
    s.Tone(0, 0.9f, 95, 150, 0.5f, {0.15f, 0}, Wave::Saw)
        .Tone(0, 0.9f, 290, 420, 0.25f, {0.15f, 0}, Wave::Saw)
        .Swell(0, 0.9f, 23, 0.6f)  // the hinge sticking and slipping
        .Normalize(0.6f);
    return s.Build(std::string(SoundBank::kDoorCreak));
}

Clip MakeDrinking() {
    Synth s(1.2f, 20);
    for (int i = 0; i < 3; ++i) {
        // Gulps start at 0, 0.4 and 0.8 s, each a tone falling from 320 to 140 Hz; the last ends
        // at 0.98 s.
        float t = 0.4f * float(i);
        s.Tone(t, 0.18f, 320, 140, 0.8f, {0.01f, 0.05f}).Noise(t, 0.1f, 0.2f, {0.005f, 0.03f}, 200, 1500);
    }
    s.Normalize(0.7f);
    return s.Build(std::string(SoundBank::kDrinking));
}

Clip MakeLetterDrop() {
    Synth s(0.45f, 21);
    // Paper rustle comes first; the low tone and noise that start together at 0.12 s are the
    // landing.
    s.Noise(0, 0.15f, 0.5f, {0.01f, 0.04f}, 2000, 8000)
        .Tone(0.12f, 0.2f, 200, 120, 0.5f, {0.002f, 0.04f})
        .Noise(0.12f, 0.08f, 0.3f, {0.001f, 0.02f}, 100, 1500)
        .Normalize(0.6f);
    return s.Build(std::string(SoundBank::kLetterDrop));
}

// Shared by all the ambient beds. Some makers place events at fixed times, the latest ending at
// about 5.4 s (the cuckoo), so a much shorter bed would cut them off.
constexpr float kBedSeconds = 8, kBedFade = 0.5f;

// Events stay clear of the folded head and of the end, so none is cut by the seam.
float EventTime(Synth& s, float duration) { return s.RandomRange(kBedFade, kBedSeconds - duration); }

// An ambient loop's bed: band-filtered noise (wind, leaves, water) swelling a whole
// number of times per loop, so the swell has no seam either.
Synth Bed(uint32_t seed, float amplitude, float lowHz, float highHz, int swells, float depth) {
    Synth s = Synth::Loopable(kBedSeconds, kBedFade, seed);
    float span = s.Span();
    // Dividing by the loop length turns a count into a rate: 2 swells in 8 s are 0.25 per second.
    s.Noise(0, span, amplitude, {0, 0}, lowHz, highHz).Swell(0, span, float(swells) / kBedSeconds, depth);
    return s;
}

void BirdCall(Synth& s, float lowHz, float highHz, float amplitude) {
    // Reserves 0.6 s for the phrase. The longest usual one, four notes of 0.12 s with three gaps
    // of 0.03 s, takes 0.57 s.
    float t = EventTime(s, 0.6f);
    // The cast drops the fraction, so a draw of 4.9 gives 4 notes.
    int notes = int(s.RandomRange(2, 5));
    for (int n = 0; n < notes; ++n) {
        float f = s.RandomRange(lowHz, highHz);
        float d = s.RandomRange(0.06f, 0.12f);
        // Each note slides up by 30%, for example from 3000 to 3900 Hz.
        s.Tone(t, d, f, f * 1.3f, amplitude, {0.01f, d / 2});
        t += d + 0.03f;
    }
}

void CricketTrill(Synth& s, float t, float amplitude) {
    // Three chirps 0.04 s apart take 0.11 s in all, within the 0.2 s that the callers set aside.
    for (int p = 0; p < 3; ++p) s.Tone(t + 0.04f * float(p), 0.03f, 4400, 4400, amplitude, {0.003f, 0.01f});
}

Clip MakeAmbientDay() {
    Synth s = Bed(22, 0.3f, 100, 900, 2, 0.5f);
    for (int i = 0; i < 14; ++i) BirdCall(s, 2500, 4200, 0.25f);
    // The ambient beds are levelled at 0.3 to 0.35, well under the 0.55 to 0.85 of the one-shot
    // sounds, so they stay in the background.
    s.Normalize(0.35f);
    return s.Build(std::string(SoundBank::kAmbientDay));
}

Clip MakeAmbientEvening() {
    Synth s = Bed(23, 0.2f, 80, 600, 1, 0.4f);
    // Fewer and lower bird calls than by day; the crickets fall at random times, unlike the steady
    // beat of the night loop.
    for (int i = 0; i < 4; ++i) BirdCall(s, 1800, 2500, 0.2f);
    for (int i = 0; i < 16; ++i) CricketTrill(s, EventTime(s, 0.2f), 0.12f);
    s.Normalize(0.3f);
    return s.Build(std::string(SoundBank::kAmbientEvening));
}

Clip MakeAmbientNight() {
    Synth s = Bed(24, 0.12f, 60, 400, 1, 0.3f);
    // Trills run on a fixed beat from 0.5 s to 7.7 s, 19 in all. The bound leaves the last one
    // room to finish before the loop ends.
    for (float t = kBedFade; t < kBedSeconds - 0.2f; t += 0.4f) CricketTrill(s, t, 0.15f);
    // Two equal hoots, with 0.15 s of silence between them.
    s.Tone(3.0f, 0.35f, 420, 380, 0.3f, {0.05f, 0.15f}).Tone(3.5f, 0.35f, 420, 380, 0.3f, {0.05f, 0.15f});
    s.Normalize(0.3f);
    return s.Build(std::string(SoundBank::kAmbientNight));
}

// Forest birds sing lower and longer phrases than the village's sparrows.
Clip MakeForestBirds() {
    Synth s = Bed(26, 0.35f, 200, 2500, 3, 0.6f);  // leaves
    for (int i = 0; i < 8; ++i) BirdCall(s, 1600, 2800, 0.22f);
    // One start time is drawn for the whole drum roll, so its eight knocks keep an even 0.07 s
    // spacing. The last ends 0.51 s after the first begins, inside the 0.6 s reserved.
    float knock = EventTime(s, 0.6f);
    for (int k = 0; k < 8; ++k) s.Noise(knock + 0.07f * float(k), 0.02f, 0.35f, {0.0005f, 0.006f}, 900, 3000);
    s.Normalize(0.35f);
    return s.Build(std::string(SoundBank::kForestBirds));
}

void CuckooCall(Synth& s, float t) {
    // Two notes, the second lower, with a gap of 0.08 s; the whole call lasts 0.6 s.
    s.Tone(t, 0.22f, 660, 650, 0.35f, {0.02f, 0.1f}).Tone(t + 0.3f, 0.3f, 540, 530, 0.35f, {0.02f, 0.14f});
}

Clip MakeCuckoo() {
    Synth s = Bed(27, 0.2f, 80, 700, 1, 0.4f);
    // Gives four calls, at 1.5, 2.6, 3.7 and 4.8 s; the next step, 5.9, is past the bound. The
    // rest of the loop is left without a call.
    for (float t = 1.5f; t < 5.5f; t += 1.1f) CuckooCall(s, t);
    for (int i = 0; i < 3; ++i) BirdCall(s, 1800, 2400, 0.12f);
    s.Normalize(0.3f);
    return s.Build(std::string(SoundBank::kCuckoo));
}

Clip MakeNightWind() {
    // The gusts added below swell at 3 / 8 = 0.375 per second; kBedSeconds is a float, so the
    // division keeps its fraction.
    Synth s = Bed(28, 0.4f, 60, 900, 2, 0.8f);
    // Gusts through the leaves on a rhythm of their own, still whole swells per loop.
    s.Noise(0, s.Span(), 0.15f, {0, 0}, 600, 2400).Swell(0, s.Span(), 3 / kBedSeconds, 0.9f);
    s.Tone(4.2f, 0.4f, 400, 360, 0.12f, {0.05f, 0.15f});  // an owl far off
    s.Normalize(0.3f);
    return s.Build(std::string(SoundBank::kNightWind));
}

// One croak: a low buzzing pulse train.
void Croak(Synth& s, float t, float hz, float amplitude) {
    // Four pulses 0.035 s apart last 0.135 s together, and each sags by a tenth, for example from
    // 200 to 180 Hz.
    for (int p = 0; p < 4; ++p) s.Tone(t + 0.035f * float(p), 0.03f, hz, hz * 0.9f, amplitude, {0.002f, 0.012f}, Wave::Triangle);
}

// The pond's bed: still water and frogs croaking; the evening and the night add crickets.
Synth FrogBed(uint32_t seed, int croaks, int crickets, float water) {
    Synth s = Bed(seed, water, 100, 800, 1, 0.3f);
    // Every croak draws its own time and pitch, so croaks may overlap, and more of them make a
    // denser chorus rather than a longer one.
    for (int i = 0; i < croaks; ++i) Croak(s, EventTime(s, 0.2f), s.RandomRange(180, 320), 0.3f);
    for (int i = 0; i < crickets; ++i) CricketTrill(s, EventTime(s, 0.2f), 0.1f);
    return s;
}

Clip MakeFrogsDay() {
    Synth s = FrogBed(29, 4, 0, 0.25f);
    // The swell covers just the 1.2 s of the buzz, at 5 per second, which makes six flutters.
    s.Tone(2.0f, 1.2f, 180, 185, 0.05f, {0.3f, 0}, Wave::Saw).Swell(2.0f, 1.2f, 5, 0.7f);  // a dragonfly
    for (int i = 0; i < 4; ++i) BirdCall(s, 2500, 3800, 0.12f);
    s.Normalize(0.3f);
    return s.Build(std::string(SoundBank::kFrogsDay));
}

// Nothing is added to the bed, so the temporary Synth is normalised and built in one expression.
Clip MakeFrogsEvening() { return FrogBed(30, 24, 6, 0.3f).Normalize(0.32f).Build(std::string(SoundBank::kFrogsEvening)); }

// More croaks and crickets than in the evening, over water at 0.12 instead of 0.3.
Clip MakeFrogsNight() { return FrogBed(31, 40, 14, 0.12f).Normalize(0.32f).Build(std::string(SoundBank::kFrogsNight)); }

Clip MakeCountdownBeep() {
    Synth s(0.15f, 25);
    // The steady 880 Hz tone fills the clip from start to end.
    s.Tone(0, 0.15f, 880, 880, 0.7f, {0.005f, 0.06f}).Normalize(0.6f);
    return s.Build(std::string(SoundBank::kCountdownBeep));
}

// Interface feedback: short and bright, heard over the world without masking it.
Clip MakePickup() {
    Synth s(0.22f, 26);
    // The second tone starts at 0.07 s, before the first ends at 0.08 s, so the two rising steps
    // join without a gap.
    s.Tone(0, 0.08f, 660, 880, 0.6f, {0.003f, 0.03f})
        .Tone(0.07f, 0.14f, 990, 1320, 0.5f, {0.003f, 0.06f})
        .Noise(0, 0.05f, 0.15f, {0.002f, 0.02f}, 1500, 6000)
        .Normalize(0.55f);
    return s.Build(std::string(SoundBank::kPickup));
}

Clip MakePurchase() {
    // A till: a bell's two partials over a drawer's rattle.
    Synth s(0.6f, 27);
    // The 3136 Hz tone is an octave above the 1568 Hz one, quieter and shorter, so the bell loses
    // its brightness first. The longest tones end at 0.58 s of 0.6 s.
    s.Noise(0, 0.12f, 0.4f, {0.002f, 0.04f}, 600, 4000)
        .Tone(0.08f, 0.5f, 1568, 1568, 0.6f, {0.002f, 0.15f})
        .Tone(0.08f, 0.5f, 2093, 2093, 0.35f, {0.002f, 0.12f})
        .Tone(0.08f, 0.3f, 3136, 3136, 0.15f, {0.002f, 0.06f})
        .Normalize(0.6f);
    return s.Build(std::string(SoundBank::kPurchase));
}

Clip MakeCoins() {
    Synth s(0.45f, 28);
    for (int i = 0; i < 4; ++i) {
        // The random delay of up to 0.02 s is smaller than the 0.07 s spacing, so the coins sound
        // uneven but keep their order. The last ends by 0.39 s.
        float t = 0.07f * float(i) + s.RandomRange(0, 0.02f);
        // Even coins start at 2600 Hz and odd ones at 2900 Hz, so neighbours differ in pitch.
        s.Tone(t, 0.16f, 2600 + 300 * float(i % 2), 2500, 0.5f, {0.001f, 0.04f})
            .Noise(t, 0.03f, 0.3f, {0.001f, 0.01f}, 3000, 9000);
    }
    s.Normalize(0.55f);
    return s.Build(std::string(SoundBank::kCoins));
}

// One row of the sound table. The loop flag is set by hand and has to agree with the maker: the
// rows marked true are those whose Synth comes from Synth::Loopable.
struct Entry {
    std::string_view name;
    Clip (*make)();
    bool loop;
};

// Built on the first call and never changed afterwards, so the pointers Find() returns stay valid.
// The row order is also the order of Names().
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {SoundBank::kFootsteps, MakeFootsteps, false},
        {SoundBank::kEngineHum, MakeEngineHum, true},
        {SoundBank::kCarDoor, MakeCarDoor, false},
        {SoundBank::kAxeHit, MakeAxeHit, false},
        {SoundBank::kWoodKnock, MakeWoodKnock, false},
        {SoundBank::kTakeMaterial, MakeTakeMaterial, false},
        {SoundBank::kPutMaterial, MakePutMaterial, false},
        {SoundBank::kHammering, MakeHammering, false},
        {SoundBank::kDoorCreak, MakeDoorCreak, false},
        {SoundBank::kDrinking, MakeDrinking, false},
        {SoundBank::kLetterDrop, MakeLetterDrop, false},
        {SoundBank::kAmbientDay, MakeAmbientDay, true},
        {SoundBank::kAmbientEvening, MakeAmbientEvening, true},
        {SoundBank::kAmbientNight, MakeAmbientNight, true},
        {SoundBank::kCountdownBeep, MakeCountdownBeep, false},
        {SoundBank::kPickup, MakePickup, false},
        {SoundBank::kPurchase, MakePurchase, false},
        {SoundBank::kCoins, MakeCoins, false},
        {SoundBank::kForestBirds, MakeForestBirds, true},
        {SoundBank::kCuckoo, MakeCuckoo, true},
        {SoundBank::kNightWind, MakeNightWind, true},
        {SoundBank::kFrogsDay, MakeFrogsDay, true},
        {SoundBank::kFrogsEvening, MakeFrogsEvening, true},
        {SoundBank::kFrogsNight, MakeFrogsNight, true},
    };
    return entries;
}

// Linear search by exact name; null means that no row has it.
const Entry* Find(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

// The name must have a row in Entries(): the first request dereferences Find()'s result unchecked.
// Later requests return the same shared clip. The clip is given a function that runs the maker,
// not finished samples.
Clip Cached(std::string_view name) {
    static std::map<std::string_view, Clip> cache;
    // A name asked for the first time gets an empty pointer here, which is what the test below
    // looks for.
    Clip& c = cache[name];
    // Every maker synthesises at the synthesiser's own rate.
    if (!c) c = AudioClip::Deferred(std::string(name), Synth::kSampleRate, [make = Find(name)->make] { return make()->Samples(); });
    return c;
}

}  // namespace

// The getters pass constants that all have a row in Entries(), as Cached() requires.
Clip SoundBank::Footsteps() { return Cached(kFootsteps); }
Clip SoundBank::EngineHum() { return Cached(kEngineHum); }
Clip SoundBank::CarDoor() { return Cached(kCarDoor); }
Clip SoundBank::AxeHit() { return Cached(kAxeHit); }
Clip SoundBank::WoodKnock() { return Cached(kWoodKnock); }
Clip SoundBank::TakeMaterial() { return Cached(kTakeMaterial); }
Clip SoundBank::PutMaterial() { return Cached(kPutMaterial); }
Clip SoundBank::Hammering() { return Cached(kHammering); }
Clip SoundBank::DoorCreak() { return Cached(kDoorCreak); }
Clip SoundBank::Drinking() { return Cached(kDrinking); }
Clip SoundBank::LetterDrop() { return Cached(kLetterDrop); }
Clip SoundBank::AmbientDay() { return Cached(kAmbientDay); }
Clip SoundBank::AmbientEvening() { return Cached(kAmbientEvening); }
Clip SoundBank::AmbientNight() { return Cached(kAmbientNight); }
Clip SoundBank::CountdownBeep() { return Cached(kCountdownBeep); }
Clip SoundBank::Pickup() { return Cached(kPickup); }
Clip SoundBank::Purchase() { return Cached(kPurchase); }
Clip SoundBank::Coins() { return Cached(kCoins); }
Clip SoundBank::ForestBirds() { return Cached(kForestBirds); }
Clip SoundBank::Cuckoo() { return Cached(kCuckoo); }
Clip SoundBank::NightWind() { return Cached(kNightWind); }
Clip SoundBank::FrogsDay() { return Cached(kFrogsDay); }
Clip SoundBank::FrogsEvening() { return Cached(kFrogsEvening); }
Clip SoundBank::FrogsNight() { return Cached(kFrogsNight); }

// Looks the name up first, because Cached() cannot cope with an unknown one.
Clip SoundBank::ByName(std::string_view name) { return Find(name) ? Cached(name) : nullptr; }

const std::vector<std::string_view>& SoundBank::Names() {
    // Collected once from the table, so the list cannot drift from what ByName() accepts.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : Entries()) n.push_back(e.name);
        return n;
    }();
    return names;
}

bool SoundBank::IsLoop(std::string_view name) {
    const Entry* e = Find(name);
    // An unknown name gives false, the same answer as a one-shot sound; ByName() tells the two
    // apart.
    return e && e->loop;
}

}  // namespace kh
