/*
 * Checks how stored preferences and the game clock become lit lamps, shaders, blocked buttons, a
 * switched light group and delayed baked lighting. The scene structs hold what their tests share
 * and follow one order: construct the scene, write the preferences, then build the components that
 * read them. The tests then move the world by frames or clock steps and compare what can be seen
 * from outside. Zero-length frames give waiting work its turn without moving the clock. Lamp tests
 * run on the shared clock scene; the others need only a plain world.
 */
#include <gtest/gtest.h>

#include "ClockScene.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/render/LightmapSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "world_time/DynamicLight.h"
#include "world_time/DynamicLightFollower.h"
#include "world_time/LightSettings.h"
#include "world_time/LightingController.h"
#include "world_time/LightmapToggle.h"

using namespace kh;
using test::Phase;

namespace {

// The clock with two street lamps (authored lit, so that a mode that changes nothing
// shows) and a shared wall material.
struct LampScene : test::ClockScene {
    Handle<LightingController> lighting;
    std::vector<Handle<Object>> lamps;
    // Starts on a shader that modes 0, 1 and 2 do not pick, so a call that leaves the materials
    // alone can be told from one that switches them.
    std::shared_ptr<Material> walls = Material::Create("Walls", "Unlit/Color");

    void BuildLamps(int mode, float phase) {
        // The mode has to be stored before the build: the shader test reads the chosen shader and
        // lamp mode straight after it, without running a frame.
        PreferenceStore::SetInt("Light_Settings", mode);
        StoreTime(phase, 0);
        Build([&](TimeController& clock) {
            clock.dayDurationInSeconds = test::kMinutePerStep;
            World& w = clock.GetWorld();
            auto& controller = w.CreateObject("Lighting").AddComponent<LightingController>();
            controller.timeController = &clock;
            for (int i = 0; i < 2; ++i) {
                Object& lamp = w.CreateObject("LampLight");
                lamp.AddComponent<Light>(LightType::Point);
                // Only the real lamps go in here. The controller's own list also gets a null,
                // which Lit() would otherwise dereference.
                lamps.push_back(&lamp);
                controller.m_Light.push_back(&lamp);
            }
            controller.m_Light.push_back(nullptr);  // a missing lamp is skipped
            // The empty second slot makes every shader switch pass over a missing material as
            // well.
            controller.materials = {walls, nullptr};
            lighting = &controller;
        });
    }
    int Lit() const {
        int n = 0;
        for (const auto& l : lamps) n += l->ActiveSelf();
        return n;
    }
};

struct LampCase {
    int mode;
    int hour, minute;  // the clock when the scene starts; the hour turns in the first step
    int litBefore, litAfter;
};

TEST(LightingController, LampsFollowTheHourOneFrameAfterItTurnsInTheModesThatSwitchThem) {
    // Modes 0 and 1 light the lamps at 22:00 and put them out at 07:00. Mode 2 has them out before
    // the hour turns and keeps them out. Mode 7 is no known mode, so the two authored lamps stay
    // lit throughout.
    const LampCase cases[] = {
        {0, 21, 59, 0, 2}, {1, 21, 59, 0, 2}, {2, 21, 59, 0, 0}, {7, 21, 59, 2, 2},
        {0, 6, 59, 2, 0},  {1, 6, 59, 2, 0},  {2, 6, 59, 0, 0},  {7, 6, 59, 2, 2},
    };
    for (const LampCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.hour));
        LampScene scene;
        // Half a minute before the hour, so that the second step turns it.
        scene.BuildLamps(c.mode, Phase(c.hour, c.minute, 0.5f) - 1.0f / (24 * 60));
        scene.world.Frame(0);  // the start: the first lamp update waits a frame
        scene.world.Frame(0);
        EXPECT_EQ(scene.Lit(), c.litBefore);
        // For a row with hour 21, the clock reads 21:59 after this step and 22:00 after the next.
        scene.Steps(1);  // still before the hour
        scene.Steps(1);  // the hour turns inside this step; the lamps wait one frame
        // Shows that the hour has already turned, so the unchanged lamp count below is the
        // one-frame wait and not a clock still short of the hour.
        EXPECT_EQ(scene.clock->Minutes(), 0);
        EXPECT_EQ(scene.Lit(), c.litBefore);
        scene.world.Frame(0);
        EXPECT_EQ(scene.Lit(), c.litAfter);
    }
}

TEST(LightingController, TheModeChoosesTheShaderAndForcedPixelLights) {
    struct Case {
        int mode;
        const char* shader;
        LightRenderMode lampMode;
        // Null for mode 7, where no mode message is looked for; the number itself is still
        // expected in the log.
        const char* logged;
    } cases[] = {
        {0, "Mobile/Bumped Diffuse", LightRenderMode::Auto, "Обычный режим"},
        {1, "Standard", LightRenderMode::ForcePixel, "Крутой режим"},
        {2, "Mobile/Bumped Diffuse", LightRenderMode::Auto, "Свет выключен"},
        {7, "Unlit/Color", LightRenderMode::Auto, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LampScene scene;
        // Capturing has to begin before the build, since the mode is logged during it.
        LogCapture log;
        scene.BuildLamps(c.mode, Phase(12, 0));
        EXPECT_TRUE(log.Contains(std::to_string(c.mode)));
        EXPECT_EQ(scene.walls->GetShader().Name(), c.shader);
        EXPECT_EQ(scene.lamps[0]->GetComponent<Light>()->renderMode, c.lampMode);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST(LightingController, AnUnknownShaderChangesNoMaterial) {
    LampScene scene;
    // Mode 7 leaves the walls on their first shader, so the last check compares with that and not
    // with one a mode has picked.
    scene.BuildLamps(7, Phase(12, 0));
    LogCapture log;
    scene.lighting->SwitchToStandardShader("Legacy/Glow");
    EXPECT_TRUE(log.Contains("НЕ НАЙДЕН ШЕЙДЕР"));
    EXPECT_EQ(scene.walls->GetShader().Name(), "Unlit/Color");
}

TEST(LightingController, TheLampUpdateReadsTheStoredModeAgainEveryHour) {
    LampScene scene;
    scene.BuildLamps(0, Phase(21, 59, 30));
    scene.world.Frame(0);
    PreferenceStore::SetInt("Light_Settings", 2);  // chosen in the settings meanwhile
    scene.Steps(1);
    scene.world.Frame(0);
    EXPECT_EQ(scene.clock->Hours(), 22);
    // Had the controller kept the 0 it started with, 22:00 would have lit both lamps.
    EXPECT_EQ(scene.Lit(), 0);  // mode 2 does nothing until the next start
}

struct ButtonRow {
    // Declared before the world, so the store is created first and is still there while the world
    // is destroyed.
    test::TempStore store;
    World world;
    Handle<LightSettings> settings;
    std::vector<Handle<Button>> buttons;

    void Build() {
        world.BuildScene("t", [&](World& w) {
            auto& s = w.CreateObject("LightSettings").AddComponent<LightSettings>();
            s.key = "Light_Settings";
            // A button's position is the value it stores: pressing the third, index 2, saves 2 and
            // blocks that button.
            for (const char* name : {"Обычный", "Крутой", "Выключен"}) {
                buttons.push_back(&w.CreateObject(name).AddComponent<Button>());
                s.buttons.push_back(buttons.back());
            }
            settings = &s;
        });
        world.Frame(0.02f);
    }
    std::vector<bool> Clickable() const {
        std::vector<bool> out;
        for (const auto& b : buttons) out.push_back(b->interactable);
        return out;
    }
};

TEST(LightSettings, TheStoredChoiceIsTheOneButtonThatCannotBePressed) {
    {
        // The inner scope ends this row, and with it its store, before the second row creates
        // another.
        ButtonRow row;
        row.Build();
        EXPECT_EQ(row.Clickable(), (std::vector<bool>{false, true, true}));  // absent reads 0
        EXPECT_TRUE(row.buttons[2]->Click());
        EXPECT_EQ(row.Clickable(), (std::vector<bool>{true, true, false}));
        row.store.Restart();
        EXPECT_EQ(PreferenceStore::GetInt("Light_Settings"), 2);  // flushed
    }
    ButtonRow odd;
    // Written once the row's store exists and before Build reads it. No button has index 7, so
    // none is blocked.
    PreferenceStore::SetInt("Light_Settings", 7);
    odd.Build();
    EXPECT_EQ(odd.Clickable(), (std::vector<bool>{true, true, true}));
}

struct ToggleScene {
    test::TempStore store;
    World world;
    Handle<Toggle> toggle;
    Handle<Object> porches;

    void Build() {
        world.BuildScene("t", [&](World& w) {
            Object& settings = w.CreateObject("DynamicLight");
            toggle = &settings.AddComponent<Toggle>();
            settings.AddComponent<DynamicLight>().myToggle = toggle;
            Object& lighting = w.CreateObject("Lighting");
            porches = &w.CreateObject("PorchLights");
            // The follower sits on a different object from the group it switches on and off.
            lighting.AddComponent<DynamicLightFollower>().group = porches;
        });
        world.Frame(0.02f);
    }
};

TEST(DynamicLight, StartSetsTheToggleWithoutSavingAndTheGroupFollowsEveryChange) {
    struct Case {
        bool stored;
        int value;
        // Only a stored 1 counts as on; 0, 5 and a missing key all start the toggle off.
        bool on;
    } cases[] = {{false, 0, false}, {true, 1, true}, {true, 0, false}, {true, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ToggleScene scene;
        if (c.stored) PreferenceStore::SetInt("dynamicLightState", c.value);
        scene.Build();
        EXPECT_EQ(scene.toggle->IsOn(), c.on);
        EXPECT_EQ(scene.porches->ActiveSelf(), c.on);
        EXPECT_EQ(PreferenceStore::HasKey("dynamicLightState"), c.stored);  // the start wrote nothing
        if (c.stored) {
            // The row with 5 is the telling one: saving the toggle's off state at the start would
            // have replaced it with 0.
            EXPECT_EQ(PreferenceStore::GetInt("dynamicLightState"), c.value);
        }

        // Flipping away from the starting state makes each row a real change, which has to reach
        // both the store and the group.
        scene.toggle->SetIsOn(!c.on);
        // The default of -1 keeps a missing key from passing as a saved 0.
        EXPECT_EQ(PreferenceStore::GetInt("dynamicLightState", -1), c.on ? 0 : 1);
        EXPECT_EQ(scene.porches->ActiveSelf(), !c.on);
        scene.store.Restart();
        EXPECT_EQ(PreferenceStore::GetInt("dynamicLightState", -1), c.on ? 0 : 1);
    }
}

TEST(LightmapToggle, BakedLightingIsHeldBackForTenSeconds) {
    World world;
    auto baked = std::make_shared<LightmapData>();
    world.BuildScene("t", [&](World& w) {
        // Set before the component exists, so that there is baked lighting for it to hold back.
        LightmapSettings::SetLightmaps({baked});
        w.CreateObject("LightmapToggle").AddComponent<LightmapToggle>();
    });
    world.Frame(0.02f);
    EXPECT_FALSE(LightmapSettings::HasBakedLighting());
    // With the frame above this makes 491 frames of 0.02 s, or 9.82 s; the 20 frames further down
    // bring it to 10.22 s, just past the ten seconds.
    for (int i = 0; i < 490; ++i) world.Frame(0.02f);
    EXPECT_FALSE(LightmapSettings::HasBakedLighting());
    for (int i = 0; i < 20; ++i) world.Frame(0.02f);
    // Stops the test here if the list is empty, because front() below needs an element. The
    // pointer comparison then shows that the same data came back, not a copy.
    ASSERT_TRUE(LightmapSettings::HasBakedLighting());
    EXPECT_EQ(LightmapSettings::Lightmaps().front(), baked);
}

}  // namespace
