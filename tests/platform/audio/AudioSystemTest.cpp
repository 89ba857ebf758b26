/*
 * Checks what AudioSystem asks of an output: which voices get a slot, with what settings, where
 * the listener is and when sound is held. A recording backend stands in for a device, and the
 * fixture hands it to the system while keeping a raw pointer to read it through. Sources are
 * changed first and the world is then advanced by a frame, because the output hears of changes at
 * the end of the frame. The last test builds the system directly and checks its fallback to a
 * silent output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

using namespace kh;

namespace {

// An output that writes down what it was asked.
struct RecordingBackend : AudioBackend {
    // A slot keeps its clip name and settings after it is stopped; busy tells whether they still
    // apply.
    struct Slot {
        std::string clip;
        double offset = 0;
        VoiceParams params;
        bool busy = false;
    };
    std::vector<Slot> slots;
    std::vector<std::string> calls;
    Vec3 listenerPosition, listenerForward;
    bool paused = false;

    explicit RecordingBackend(int count) : slots(size_t(count)) {}
    const char* Name() const override { return "recording"; }
    int SlotCount() const override { return int(slots.size()); }
    void Play(int slot, const AudioClip& clip, double offset, const VoiceParams& p) override {
        // A slot must be stopped before it is used again, even when its clip has run out by
        // itself.
        EXPECT_FALSE(slots[size_t(slot)].busy);
        slots[size_t(slot)] = {clip.Name(), offset, p, true};
        calls.push_back("play " + clip.Name());
    }
    // Updates change the slot but are left out of the call list, so that list holds plays and
    // stops alone and can be compared whole.
    void Update(int slot, const VoiceParams& p) override { slots[size_t(slot)].params = p; }
    void Stop(int slot) override {
        calls.push_back("stop " + slots[size_t(slot)].clip);
        slots[size_t(slot)].busy = false;
    }
    void SetListener(Vec3 position, Vec3 forward, Vec3) override {
        listenerPosition = position;
        listenerForward = forward;
    }
    void SetPaused(bool p) override { paused = p; }

    // The result points into the slots, which are not resized after construction, so it stays
    // valid, though its contents change as the slot is updated or reused.
    const Slot* Find(const std::string& clip) const {
        for (const Slot& s : slots)
            if (s.busy && s.clip == clip) return &s;
        return nullptr;
    }
};

std::shared_ptr<const AudioClip> ClipOf(double seconds, std::string name) {
    return AudioClip::FromFloat(std::move(name), 1000, std::vector<float>(size_t(seconds * 1000), 0.25f));
}

struct OutputFixture : ::testing::Test {
    RecordingBackend* out = nullptr;
    World world;
    AudioSource* a = nullptr;
    AudioSource* b = nullptr;

    void SetUp() override {
        auto backend = std::make_unique<RecordingBackend>(2);
        // The pointer is taken before the move, which leaves the unique_ptr empty. From then on
        // the world's audio system owns the backend, so the pointer must not be used after the
        // world is gone.
        out = backend.get();
        world.AddSystem<AudioSystem>(std::move(backend));
        world.BuildScene("test", [&](World& w) {
            a = &w.CreateObject("A").AddComponent<AudioSource>();
            b = &w.CreateObject("B").AddComponent<AudioSource>();
        });
        world.Frame(0.125f);
    }
};

TEST_F(OutputFixture, VoicesTakeSlotsAtTheFrameEndAndGiveThemBackWhenDone) {
    a->clip = ClipOf(0.5, "hum");
    a->loop = true;
    a->volume = 0.5f;
    a->pitch = 2;
    a->Play();
    EXPECT_TRUE(out->calls.empty());  // nothing reaches the output before the frame ends
    world.Frame(0.125f);
    const auto* hum = out->Find("hum");
    ASSERT_NE(hum, nullptr);
    EXPECT_DOUBLE_EQ(hum->offset, 0.25);  // already a frame in at pitch 2
    EXPECT_FLOAT_EQ(hum->params.gain, 0.5f);
    EXPECT_FLOAT_EQ(hum->params.pitch, 2);
    EXPECT_TRUE(hum->params.loop);

    // Settings follow the source; time scale stretches pitch so sound keeps to game time.
    a->volume = 2;  // clamped
    world.SetTimeScale(0.5f);
    world.Frame(0.125f);
    EXPECT_FLOAT_EQ(out->Find("hum")->params.gain, 1);
    EXPECT_FLOAT_EQ(out->Find("hum")->params.pitch, 1);
    world.SetTimeScale(1);
    a->pitch = 1;

    // A one-shot takes the second slot; a third voice waits silently for a free one.
    a->PlayOneShot(ClipOf(0.25, "knock"), 0.5f);
    b->clip = ClipOf(1, "door");
    b->Play();
    // The hum and the knock fill both slots. The door gets none, yet it counts as playing because
    // its time runs on without an output. One frame later the knock has reached its 0.25 s, and
    // the door joins at 2 x 0.125 = 0.25 s instead of at its beginning.
    world.Frame(0.125f);
    EXPECT_FLOAT_EQ(out->Find("knock")->params.gain, 0.5f);
    EXPECT_FALSE(out->Find("knock")->params.loop);
    EXPECT_EQ(out->Find("door"), nullptr);
    EXPECT_TRUE(b->IsPlaying());

    world.Frame(0.125f);  // the knock ends; its slot goes to the door, which joins where it has got to
    EXPECT_EQ(out->Find("knock"), nullptr);
    ASSERT_NE(out->Find("door"), nullptr);
    EXPECT_DOUBLE_EQ(out->Find("door")->offset, 0.25);

    a->Stop();
    world.Destroy(&b->GetObject());
    // Stopping a source and destroying its object both free their slots in this frame, which
    // leaves none active.
    world.Frame(0.125f);
    EXPECT_EQ(world.GetSystem<AudioSystem>()->ActiveSlotCount(), 0);
    // The knock's stop comes before the door's play, as the door takes over the very slot the
    // knock gave up.
    std::vector<std::string> expected = {"play hum", "play knock", "stop knock", "play door", "stop hum", "stop door"};
    EXPECT_EQ(out->calls, expected);
}

TEST_F(OutputFixture, SpatialSourcesAndTheListenerFollowTheirObjects) {
    Object& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({1, 2, 3});
    // A yaw of 90 degrees turns the forward direction to +x; the tolerance allows for rounding in
    // the rotation.
    camera.SetEulerAngles({0, 90, 0});
    a->spatial = true;
    a->minDistance = 2;
    a->GetObject().SetPosition({5, 0, 0});
    a->clip = ClipOf(1, "axe");
    a->Play();
    world.Frame(0.125f);
    EXPECT_EQ(out->listenerPosition, (Vec3{1, 2, 3}));
    EXPECT_NEAR(out->listenerForward.x, 1, 1e-5);
    ASSERT_NE(out->Find("axe"), nullptr);
    EXPECT_TRUE(out->Find("axe")->params.spatial);
    EXPECT_EQ(out->Find("axe")->params.position, (Vec3{5, 0, 0}));
    EXPECT_FLOAT_EQ(out->Find("axe")->params.minDistance, 2);

    a->GetObject().SetPosition({6, 0, 0});
    // The listener moves to whichever camera object is active (getting into a car).
    Object& carCamera = world.CreateObject("CarCamera");
    carCamera.SetTag("MainCamera");
    carCamera.SetPosition({9, 9, 9});
    // Both cameras carry the MainCamera tag, so the first is switched off to leave one active
    // candidate.
    camera.SetActive(false);
    world.Frame(0.125f);
    EXPECT_EQ(out->Find("axe")->params.position, (Vec3{6, 0, 0}));
    EXPECT_EQ(out->listenerPosition, (Vec3{9, 9, 9}));
}

TEST_F(OutputFixture, WithoutAMainCameraTheListenerRidesTheTopScreenCamera) {
    // The return type is spelled out because a plain lambda would return the object by value
    // instead of a reference to the one in the world.
    auto camera = [&](const char* name, Vec3 at, float depth) -> Object& {
        Object& o = world.CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<Camera>().depth = depth;
        return o;
    };
    Object& eyes = camera("Eyes", {1, 1, 1}, 0);
    eyes.SetTag("MainCamera");
    camera("Low", {2, 2, 2}, -1);
    Object& car = camera("CarCamera", {3, 3, 3}, 1);
    car.SetActive(false);
    // The map has the greatest depth, 5, and stays active throughout, but it draws into a texture
    // and not to the screen, so it must not be chosen.
    camera("Map", {4, 4, 4}, 5).GetComponent<Camera>()->targetTexture = std::make_shared<RenderTexture>(16, 16);
    struct Step {
        const char* what;
        bool eyesOn, carOn;
        Vec3 heard;
    };
    // An active object tagged MainCamera wins whatever its depth: in the last step Eyes at depth 0
    // beats the car at 1. Without it the greatest depth among the screen cameras decides, so the
    // car at 1 goes before Low at -1, and Low is heard once the car is off as well.
    const Step steps[] = {
        {"on foot", true, false, {1, 1, 1}},
        {"in the car: the highest screen camera, not the map", false, true, {3, 3, 3}},
        {"the car camera off too", false, false, {2, 2, 2}},
        {"out of the car", true, true, {1, 1, 1}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        eyes.SetActive(st.eyesOn);
        car.SetActive(st.carOn);
        world.Frame(0.125f);
        EXPECT_EQ(out->listenerPosition, st.heard);
    }
}

TEST_F(OutputFixture, SoundHoldsWhileTheGameIsPausedOrFrozen) {
    a->clip = ClipOf(1, "bed");
    a->Play();
    world.Frame(0.125f);
    EXPECT_FALSE(out->paused);
    world.SetTimeScale(0);
    world.Frame(0.125f);
    EXPECT_TRUE(out->paused);
    // The clip had played one frame of 0.125 s, and the frame at time scale 0 adds nothing to it.
    EXPECT_DOUBLE_EQ(a->PlaybackTime(), 0.125);
    world.SetTimeScale(1);
    world.Frame(0.125f);
    EXPECT_FALSE(out->paused);
    // Pausing the world must hold the output just as a time scale of 0 does, though the scale is
    // back at 1 here.
    world.SetPaused(true);
    world.Frame(0.125f);
    EXPECT_TRUE(out->paused);
}

TEST(AudioOutput, ADeviceThatWillNotOpenFallsBackToSilence) {
    LogCapture log;
    // The name matches no device, so opening fails. The constructor still yields a usable system
    // with the null output and logs the reason.
    AudioSystem system(AudioOutput::Device, "khutor-no-such-device");
    EXPECT_TRUE(system.IsNull());
    EXPECT_STREQ(system.BackendName(), "null");
    EXPECT_TRUE(log.ContainsSubstring("Sound is off"));

    // Built without arguments, the system takes the null output as well, so tests that add it this
    // way need no sound device.
    AudioSystem headless;
    EXPECT_TRUE(headless.IsNull());
}

}  // namespace
