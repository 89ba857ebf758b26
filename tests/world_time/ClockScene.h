#pragma once
// The clock with everything it drives (sun, moon, sky material, label) in a fresh world
// and store, and a recorder of the hour, day and week events in the order they came.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "player/TempStore.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "world_time/TimeController.h"

namespace kh::test {

// The day phase that shows H:M:S on the clock.
inline float Phase(int h, int m, float s = 0) { return (float((h - 15 + 24) % 24) + float(m) / 60 + s / 3600) / 24; }

// With this day length one physics step of 0.02 s moves the clock one minute.
constexpr float kMinutePerStep = 0.02f * 24 * 60;

struct EventLog {
    std::vector<std::string> events;
    EventLog() {
        TimeController::OnNewHour.AddStatic(this, [this] { events.push_back("hour"); });
        TimeController::OnNewDay.AddStatic(this, [this] { events.push_back("day"); });
        TimeController::OnNewWeek.AddStatic(this, [this] { events.push_back("week"); });
    }
    ~EventLog() {
        TimeController::OnNewHour.RemoveStatic(this);
        TimeController::OnNewDay.RemoveStatic(this);
        TimeController::OnNewWeek.RemoveStatic(this);
    }
    int Count(const std::string& kind) const { return int(std::count(events.begin(), events.end(), kind)); }
};

struct ClockScene {
    TempStore store;
    World world;
    EventLog log;
    Handle<TimeController> clock;
    Handle<Light> sun, moon;
    Handle<Text> label;
    std::shared_ptr<Material> sky = Material::Create("Sky", "Skybox/Procedural");

    // `configure` runs on the clock before the scene starts (day length, references).
    template <class Fn>
    void Build(Fn configure) {
        world.BuildScene("t", [&](World& w) {
            Object& s = w.CreateObject("Sun");
            sun = &s.AddComponent<Light>(LightType::Directional);
            Object& m = w.CreateObject("Moon");
            moon = &m.AddComponent<Light>(LightType::Directional);
            Object& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            label = &w.CreateObject("ClockLabel", &canvas).AddComponent<Text>();
            auto& c = w.CreateObject("WorldTime").AddComponent<TimeController>();
            c.directionalLight = sun;
            c.moon = moon;
            c.skyboxMaterial = sky;
            c.timeText = label;
            clock = &c;
            configure(c);
        });
    }
    void Build() {
        Build([](TimeController&) {});
    }
    // A stored time, as a previous run would have saved it.
    static void StoreTime(float phase, int day) {
        PreferenceStore::SetFloat(TimeController::kCurrentTimeKey, phase);
        PreferenceStore::SetInt(TimeController::kCurrentDayKey, day);
    }
    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
};

}  // namespace kh::test
