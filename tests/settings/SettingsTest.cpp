/*
 * Exercises the settings code from the preference store to the running scene and back. A typical
 * test writes preferences, builds a small scene, runs a frame so the components can take up the
 * values, and then reads the result from the terrain, the camera, the labels or the store. The
 * scene structs hold handles that are filled while the scene is being built, so they are of use
 * after Build has run. Quality settings and preferences are reached through static calls and
 * outlive a single scene, which is why tests set or clear them before building.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Terrain.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerController.h"
#include "player/TempStore.h"
#include "settings/ChangeSensitivity.h"
#include "settings/ChangeValueGrass.h"
#include "settings/DeleteAll.h"
#include "settings/FPS.h"
#include "settings/GrassSettings.h"
#include "settings/LoadShadowValues.h"
#include "settings/SetCameraFarClipPlane.h"
#include "settings/ShadowSettings.h"

using namespace kh;

namespace {

// The store is declared before the world, so it is constructed first and destroyed last.
// Components that go down with the world still find a store behind the static preference calls.
struct Settings : ::testing::Test {
    test::TempStore store;
    World world;

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
};

// A snapshot of what the appliers left behind. The field order matters, because Apply fills it as
// an aggregate by position.
struct Applied {
    float density, distance, farClip;
    bool shadowsOn;
    float sensitivity;
};

// The appliers of a scene start, on a terrain and a camera.
Applied Apply(World& world) {
    // The handles live outside the builder lambda, which fills them by reference, so they can
    // still be read after BuildScene has returned.
    Handle<Terrain> terrain;
    Handle<Camera> camera;
    world.BuildScene("Village", [&](World& w) {
        Object& ground = w.CreateObject("Terrain");
        terrain = &ground.AddComponent<Terrain>();
        ground.AddComponent<GrassSettings>();
        Object& eye = w.CreateObject("MainCamera");
        camera = &eye.AddComponent<Camera>();
        Object& apply = w.CreateObject("Settings");
        // The camera has to exist before this line, since its pointer goes straight into the list
        // of cameras to adjust.
        apply.AddComponent<SetCameraFarClipPlane>().cameras.emplace_back(camera.Get());
        apply.AddComponent<LoadShadowValues>();
    });
    // One frame runs between building and reading, which gives the appliers their chance to act on
    // the terrain and the camera.
    world.Frame(0.02f);
    // Shadows count as on for any quality other than Disable. The sensitivity comes from a static
    // call, so the scene needs no player controller.
    return {terrain->detailObjectDensity, terrain->detailObjectDistance, camera->farClipPlane,
            QualitySettings::Shadows() != ShadowQuality::Disable, PlayerController::StoredSensitivity()};
}

TEST_F(Settings, AFreshInstallAndDamagedValuesApplyTheDefaults) {
    const float inf = std::numeric_limits<float>::infinity();
    using F = std::optional<float>;
    // An empty optional means that the key is not written at all, which differs from writing zero.
    struct Case {
        const char* what;
        F density, distance, farClip, sensitivity;
        std::optional<int> shadows;
        Applied expected;
    };
    // Density is stored on another scale than the terrain uses: 10 arrives as 0.5, and 35 is held
    // at 1. A distance of -1, a far clip of 0.1 or a sensitivity of 0 gives the same result as a
    // missing key. Infinities also lead to the defaults and not to the nearest limit, so a density
    // of minus infinity gives 0.3.
    const Case cases[] = {
        {"fresh", {}, {}, {}, {}, {}, {0.3f, 60, 400, false, 3}},
        {"stored", 10, 120, 200, 6, 2, {0.5f, 120, 200, true, 6}},
        {"out of range", 35, -1, 0.1f, 0, -5, {1, 60, 400, false, 3}},
        {"not finite", -inf, inf, inf, -inf, -1, {0.3f, 60, 400, false, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store and one world. Without this, a key from the previous case
        // would stand in for one that the current case leaves empty.
        PreferenceStore::DeleteAll();
        // The condition tests whether a value is present, not whether it is nonzero, so the
        // sensitivity of 0 in the third case really is written.
        auto put = [](const char* key, F v) {
            if (v) PreferenceStore::SetFloat(key, *v);
        };
        put("DetailDensity", c.density);
        put("DetailDistance", c.distance);
        put("FarClipPlane", c.farClip);
        put("SensitivitySave", c.sensitivity);
        if (c.shadows) PreferenceStore::SetInt("ShadowQuality", *c.shadows);
        const Applied a = Apply(world);
        EXPECT_FLOAT_EQ(a.density, c.expected.density);
        EXPECT_FLOAT_EQ(a.distance, c.expected.distance);
        EXPECT_FLOAT_EQ(a.farClip, c.expected.farClip);
        EXPECT_EQ(a.shadowsOn, c.expected.shadowsOn);
        EXPECT_FLOAT_EQ(a.sensitivity, c.expected.sensitivity);
    }
}

TEST_F(Settings, AShadowQualityAboveTheHighestSwitchesShadowsOnAndKeepsTheResolution) {
    // Sets a known starting resolution, so that the check after applying 7 can tell an untouched
    // value from a changed one.
    QualitySettings::SetShadowResolution(ShadowResolution::Medium);
    PreferenceStore::SetInt("ShadowQuality", 7);
    EXPECT_TRUE(Apply(world).shadowsOn);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), ShadowResolution::Medium);
    // The counterpart to 7: the value 3 does select a resolution, which shows that Medium survived
    // above because of the value and not because the applier ignores resolutions.
    PreferenceStore::SetInt("ShadowQuality", 3);
    Apply(world);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), ShadowResolution::VeryHigh);
}

TEST_F(Settings, TheAppliersReportAMissingTerrain) {
    // The capture starts before the scene is built, so a message logged during building or in the
    // first frame is caught.
    LogCapture log;
    world.BuildScene("Village", [](World& w) { w.CreateObject("Grass").AddComponent<GrassSettings>(); });
    world.Frame(0.02f);
    EXPECT_TRUE(log.Contains("Terrain component not found!"));
}

// Two sliders with their labels, one for the look sensitivity and one for the far clip distance.
// Build has to run before the handles are used.
struct SliderScene {
    Handle<Slider> sensitivity, distance;
    Handle<Text> sensitivityLabel, distanceLabel;

    void Build(World& world) {
        world.BuildScene("Village", [&](World& w) {
            // Sets up the slider's range before a settings component is attached, and hands the
            // slider and label back through the reference parameters. The returned object lets the
            // caller attach the component that suits that slider.
            auto make = [&w](const char* name, float min, float max, bool whole, Handle<Slider>& s, Handle<Text>& t) {
                Object& o = w.CreateObject(name);
                s = &o.AddComponent<Slider>();
                s->SetMinValue(min);
                s->SetMaxValue(max);
                s->SetWholeNumbers(whole);
                t = &w.CreateObject(std::string(name) + "Value", &o).AddComponent<Text>();
                return &o;
            };
            auto& look = make("SensitivitySlider", 0.5f, 10, false, sensitivity, sensitivityLabel)
                             ->AddComponent<ChangeSensitivity>();
            look.slider = sensitivity;
            look.ValueSlider = sensitivityLabel;
            auto& far = make("FarClipSlider", 100, 1000, true, distance, distanceLabel)->AddComponent<ChangeValueGrass>();
            far.slider = distance;
            far.ValueSlider = distanceLabel;
            far.saveKey = "FarClipPlane";
            // This is what the label shows while nothing is stored under the key. The test expects
            // 400 on screen and still no key in the store.
            far.defaultValue = 400;
        });
        world.Frame(0.02f);
    }
};

TEST_F(Settings, SlidersShowTheStoredValuesWithoutWritingAndStoreWhatThePlayerChooses) {
    // Stored before the scene is built, because the slider is expected to pick the value up at the
    // start.
    PreferenceStore::SetFloat("SensitivitySave", 4.25f);
    SliderScene s;
    s.Build(world);
    EXPECT_EQ(s.sensitivityLabel->text, "4.25");
    EXPECT_EQ(s.distanceLabel->text, "400");
    // Showing a default must not turn it into a stored choice. A write here would pin 400 for a
    // player who never touched the slider.
    EXPECT_FALSE(PreferenceStore::HasKey("FarClipPlane"));

    s.sensitivity->SetValue(6);
    // This slider takes whole numbers, so 200.4 becomes 200 both in the label and in the store.
    s.distance->SetValue(200.4f);
    EXPECT_EQ(s.sensitivityLabel->text, "6");
    EXPECT_EQ(s.distanceLabel->text, "200");
    store.Restart();  // flushed at once
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("SensitivitySave"), 6);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("FarClipPlane"), 200);
}

TEST_F(Settings, ASliderWithoutAKeyDoesNothing) {
    LogCapture log;
    Handle<Slider> slider;
    world.BuildScene("Village", [&](World& w) {
        Object& o = w.CreateObject("Broken");
        slider = &o.AddComponent<Slider>();
        // The slider is set but the save key is left alone, which is the incomplete setup under
        // test.
        o.AddComponent<ChangeValueGrass>().slider = slider;
    });
    world.Frame(0.02f);
    // Moves the slider after the start, so a change handler that was attached despite the missing
    // key would show up as a stored entry.
    slider->SetValue(0.5f);
    EXPECT_TRUE(log.ContainsSubstring("нет слайдера или ключа"));
    EXPECT_TRUE(PreferenceStore::Keys().empty());
}

struct ShadowScene {
    Handle<Toggle> toggle;
    Handle<ShadowSettings> settings;
    // The index of a button is the shadow quality it stands for, 0 to 3.
    Handle<Object> buttons[4];

    void Build(World& world) {
        world.BuildScene("Village", [&](World& w) {
            Object& o = w.CreateObject("Shadows");
            toggle = &o.AddComponent<Toggle>();
            auto& s = o.AddComponent<ShadowSettings>();
            s.shadowToggle = toggle;
            // The order of insertion fixes which quality a button selects, so the component's list
            // and this array have to run in parallel.
            for (auto& b : buttons) {
                b = &w.CreateObject("Quality", &o);
                b->AddComponent<Button>();
                s.buttons.emplace_back(b.Get());
            }
            settings = &s;
        });
        world.Frame(0.02f);
    }
    // Draws the buttons as one character each: '-' is hidden, 'o' can be pressed, and 'X' is shown
    // but not pressable, which marks the current choice. Quality 2 therefore reads "ooXo".
    std::string Chosen() const {
        std::string out;
        for (const auto& b : buttons)
            out += !b->ActiveSelf() ? '-' : b->GetComponent<Button>()->interactable ? 'o' : 'X';
        return out;
    }
};

TEST_F(Settings, TheShadowSwitchStartsAtTheLowestQualityAndHidesTheChoiceWhenOff) {
    ShadowScene s;
    s.Build(world);
    EXPECT_FALSE(s.toggle->IsOn());
    EXPECT_EQ(s.Chosen(), "----");
    EXPECT_EQ(PreferenceStore::GetInt("ShadowQuality"), -1);  // written at start, as before

    // Switching on selects quality 0, hence the X in the first place.
    s.toggle->SetIsOn(true);
    EXPECT_EQ(s.Chosen(), "Xooo");
    s.settings->SetShadowQuality(2);
    EXPECT_EQ(s.Chosen(), "ooXo");
    store.Restart();
    EXPECT_EQ(PreferenceStore::GetInt("ShadowQuality"), 2);

    // Builds again after the restart and refills the same handles. The toggle and the marked
    // button now have to come from the stored 2.
    s.Build(world);
    EXPECT_TRUE(s.toggle->IsOn());
    EXPECT_EQ(s.Chosen(), "ooXo");
    // Switching off stores -1 over the 2, so the earlier choice is no longer in this key.
    s.toggle->SetIsOn(false);
    EXPECT_EQ(s.Chosen(), "----");
    EXPECT_EQ(PreferenceStore::GetInt("ShadowQuality"), -1);
}

// Writes the balance every frame, as the needs and the clock write theirs.
class EveryFrameWriter : public Component {
public:
    KH_COMPONENT(EveryFrameWriter)
    void Start() override { balance = PreferenceStore::HasKey("Balance") ? PreferenceStore::GetInt("Balance") : 5000; }
    void Update() override { PreferenceStore::SetInt("Balance", balance); }
    // Read from the store once in Start and afterwards only written out. An instance that is
    // already running does not notice an erased key; a newly started one falls back to 5000.
    int balance = 0;
};

TEST_F(Settings, ErasingStartsTheSceneAfreshAndNothingOfTheOldRunIsWrittenBack) {
    // The data files go into the folder of the temporary store, so the test leaves the real data
    // directory alone.
    const std::string dir = std::filesystem::path(store.Path()).parent_path().string();
    Files::SetDataDirectory(dir);
    Files::WriteAllTextAtomic(Files::PathInData("DataInventory.json"), R"({"items":[{"itemID":3}]})");
    PreferenceStore::SetInt("Balance", 750);
    // The scene has no component that writes this key, so its absence later shows the erasing
    // itself, undisturbed by the writer.
    PreferenceStore::SetFloat("FarClipPlane", 200);
    Handle<DeleteAll> erase;
    Handle<EveryFrameWriter> writer;
    // The builder is registered so that the scene can be loaded again. It captures the handles by
    // reference, so after a reload they point at the new components.
    SceneRegistry::Register(1, "Village", [&](World& w) {
        Object& o = w.CreateObject("Game");
        writer = &o.AddComponent<EveryFrameWriter>();
        erase = &o.AddComponent<DeleteAll>();
    });
    world.LoadSceneImmediately(1);
    Frames(2);
    // Makes sure that the old run holds 750 in memory. Otherwise the later check could not tell a
    // write-back from a fresh start.
    ASSERT_EQ(writer->balance, 750);
    LogCapture log;
    erase->Delete();
    Frames(1);  // the reload happens at the end of this frame
    ASSERT_TRUE(log.Contains("Data cleared"));
    EXPECT_FALSE(PreferenceStore::HasKey("FarClipPlane"));
    Frames(2);
    // The handle now refers to the writer of the reloaded scene. It found no balance key and took
    // 5000; a 750 would mean that the old writer had run once more after the erasing.
    EXPECT_EQ(writer->balance, 5000);
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 5000);
    std::string backpack;
    Files::ReadAllText(Files::PathInData("DataInventory.json"), backpack);
    EXPECT_EQ(backpack, R"({"items":[]})");
    // The data directory is a process-wide setting, so it is put back for the tests that follow.
    Files::SetDataDirectory("");
}

TEST_F(Settings, TheFrameCounterShowsTheAverageOfEachSecondAndSkipsFramesWithoutTime) {
    Handle<Text> label;
    Handle<FPS> fps;
    world.BuildScene("Village", [&](World& w) {
        Object& o = w.CreateObject("FpsLabel");
        label = &o.AddComponent<Text>();
        fps = &o.AddComponent<FPS>();
        fps->fpsText = label;
    });
    // Thirty frames of 1/60 s make half a second, too little for a first average.
    Frames(30);
    EXPECT_EQ(label->text, "");
    // That makes 61 frames, slightly more than a second. Exactly 60 could fall short, because 1/60
    // has no exact float value and the sum is rounded.
    Frames(31);
    EXPECT_EQ(label->text, "60.00 FPS");
    LogCapture log;
    // A frame of zero length has no time to average over, so the counter is expected to report it
    // and show a count of zero.
    world.Frame(0);
    EXPECT_EQ(fps->_frames, 0);
    EXPECT_TRUE(log.ContainsSubstring("кадр без времени"));
}

}  // namespace
