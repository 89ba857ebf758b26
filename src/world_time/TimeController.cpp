/*
 * Runs the day from one number, currentTime_, which FixedUpdate advances before the hour, lights,
 * colours and weekday are worked out from it. The order of those calls matters: the lights are
 * turned before their brightness is read from their direction, and the weekday check needs the new
 * hour and minute. Start restores the phase and weekday, and a routine saves them at intervals.
 * Other components follow through the static events or by asking for the hour.
 */
#include "world_time/TimeController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kh {
namespace {

// Rounds down, so negative input also lands in the day: -0.25 gives 0.75.
float Frac(float x) { return x - std::floor(x); }

// How much a directional light shines down: the cosine between its forward and
// straight down, never below 0.
float DownwardCosine(const Light& light) { return Clamp01(-light.GetObject().Forward().y); }

float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A phase a hair below a whole day can round the clock up to 24.
int WholeHour(float clockHours) { return std::min(int(std::floor(clockHours)), 23); }

}  // namespace

// Phase 0.5 gives 15/24 + 0.5 = 1.125, whose fraction 0.125 times 24 is 3, so 03:00.
float TimeController::ClockHours(float phase) { return Clamp01(Frac(float(startTime) / 24 + phase)) * 24; }

void TimeController::Start() {
    // Can be started before the load, as the routine waits before its first save.
    StartRoutine(SaveValueEvery10Seconds());
    LoadCurrentTime();
    if (!directionalLight) Log::Warning("TimeController: no sun; the sun is not turned");
    if (!moon) Log::Warning("TimeController: no moon; the moon is not turned");
    if (!skyboxMaterial) Log::Warning("TimeController: no sky material; the sky is not coloured or spun");
}

void TimeController::FixedUpdate() {
    UpdateTime();
    UpdateDayNightCycle();
    SunIntensity();
    MoonIntensity();
    UpdateDayOfWeek();
    RotateSkybox();
}

void TimeController::UpdateTime() {
    if (dayDurationInSeconds > 0) {
        currentTime_ = Clamp01(Frac(currentTime_ + Time::DeltaTime() / dayDurationInSeconds));
    } else if (!warnedStill_) {
        // A day of no length would divide by zero and fill the clock with NaN.
        warnedStill_ = true;
        Log::Warning("TimeController: dayDurationInSeconds is not positive; the clock stands still");
    }
    float h = ClockHours(currentTime_);
    minutes_ = int(std::floor(std::fmod(h * 60, 60.0f)));
    int hour = WholeHour(h);
    if (hour != hours_) {
        // Stored before the event is raised, because listeners such as SoundManager read Hours()
        // while handling it.
        hours_ = hour;
        ChangeHour();
    }
    ShowTime();
}

void TimeController::ShowTime() {
    Text* label = timeText.Get();
    if (!label) return;
    const char* day = dayOfWeek_ >= 0 && dayOfWeek_ < 7 ? daysWeek[dayOfWeek_] : "";
    char buffer[32];
    // snprintf returns the length it wanted, which can exceed the buffer, or a negative number on
    // failure, hence the clamp below.
    int n = std::snprintf(buffer, sizeof buffer, "%02d:%02d %s", hours_, minutes_, day);
    // Assigning into the label's own storage keeps the step free of allocations.
    label->text.assign(buffer, size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

void TimeController::ChangeHour() {
    OnNewHour.Raise();
    Log::Info("Новый час!");
}

void TimeController::ChangeDay() {
    OnNewDay.Raise();
    Log::Info("Новый День!");
}

void TimeController::ChangeWeekDay() {
    OnNewWeek.Raise();
    Log::Info("Новая неделя!");
}

void TimeController::UpdateDayNightCycle() {
    float p = currentTime_;
    if (Light* sun = directionalLight.Get()) {
        // At phase 0 the pitch is 90 degrees, straight down, and at 0.25 it is 180, level with the
        // horizon. The moon's offset is half a turn away, so it is highest at phase 0.5.
        sun->GetObject().SetRotation(Quat::Euler(360 * Clamp01(Frac(p + 0.25f)), 0, 0));
        sun->color = directionLightGradient.Evaluate(p);
    }
    if (Light* m = moon.Get()) m->GetObject().SetRotation(Quat::Euler(360 * Clamp01(Frac(p + 0.75f)), 0, 0));
    RenderSettings::SetFogColor(fogGradient.Evaluate(p));
    Color ambient = ambientGradient.Evaluate(p);
    RenderSettings::SetAmbientLight(ambient);
    // Runs from 0.1 for black ambient light to 1.5 for white.
    RenderSettings::SetReflectionIntensity(0.1f + 1.4f * Clamp01(Luminance(ambient)));
    if (skyboxMaterial) skyboxMaterial->SetColor("_Tint", skyboxGradient.Evaluate(p));
}

void TimeController::SunIntensity() {
    Light* sun = directionalLight.Get();
    if (!sun) return;
    intensity = DownwardCosine(*sun);
    sun->intensity = intensity;
}

void TimeController::MoonIntensity() {
    Light* m = moon.Get();
    if (!m) return;
    // The cosine passes 0.15 soon after moonrise, so the cap keeps the moon even for most of its
    // arc.
    m->intensity = std::min(DownwardCosine(*m), 0.15f);
}

void TimeController::UpdateDayOfWeek() {
    // Minute 00:00 can last many steps, and the flag lets the first of them count the day; it is
    // armed again at the next minute 1. A step must be shorter than a clock minute, which at 30
    // seconds a day is about 0.02 seconds, or 00:00 could be jumped over.
    if (newDayFlag_ && hours_ == 0 && minutes_ == 0) {
        ++dayOfWeek_;
        ChangeDay();
        if (dayOfWeek_ > 6) {
            dayOfWeek_ = 0;
            ChangeWeekDay();
        }
        newDayFlag_ = false;
    } else if (!newDayFlag_ && minutes_ == 1) {
        newDayFlag_ = true;
    }
}

void TimeController::RotateSkybox() {
    if (!skyboxMaterial) return;
    float r = std::fmod(skyboxMaterial->GetFloat("_Rotation") + rotationSpeed * Time::DeltaTime(), 360.0f);
    // fmod keeps the sign, so a negative speed can give -1, which becomes 359.
    if (r < 0) r += 360;
    skyboxMaterial->SetFloat("_Rotation", std::clamp(r, 0.0f, 360.0f));
}

void TimeController::LoadCurrentTime() {
    // Both keys are needed; one alone is treated as a new game.
    if (!PreferenceStore::HasKey(kCurrentTimeKey) || !PreferenceStore::HasKey(kCurrentDayKey)) {
        currentTime_ = kNewGamePhase;
        dayOfWeek_ = 0;
        return;  // Hours stays 0, so the first step announces the new game's hour
    }
    float phase = PreferenceStore::GetFloat(kCurrentTimeKey, kNewGamePhase);
    int day = PreferenceStore::GetInt(kCurrentDayKey, 0);
    if (!std::isfinite(phase)) {
        Log::Warning("TimeController: the saved CurrentTime is not a number; a new day starts at 10:00");
        phase = kNewGamePhase;
    } else if (phase < 0 || phase > 1) {
        Log::Warning("TimeController: the saved CurrentTime lies outside 0..1; its fraction is kept");
        phase = Frac(phase);
    }
    if (day < 0 || day > 6) {
        Log::Warning("TimeController: the saved CurrentDay lies outside 0..6; Monday is kept");
        day = 0;
    }
    currentTime_ = phase;
    dayOfWeek_ = day;
    // Without this the first step would see a change from 0 and announce an hour that was merely
    // loaded.
    hours_ = WholeHour(ClockHours(phase));
}

void TimeController::SaveCurrentTime() {
    PreferenceStore::SetFloat(kCurrentTimeKey, currentTime_);
    PreferenceStore::SetInt(kCurrentDayKey, dayOfWeek_);
    PreferenceStore::Save();
}

Routine TimeController::SaveValueEvery10Seconds() {
    for (;;) {
        co_await delay;
        SaveCurrentTime();
    }
}

void TimeController::TempMethod() {
    // Exact comparison works because a float holds both numbers exactly; any other length is left
    // alone.
    if (dayDurationInSeconds == 30)
        dayDurationInSeconds = 3600;
    else if (dayDurationInSeconds == 3600)
        dayDurationInSeconds = 30;
}

void TimeController::OnApplicationQuit() {
    // The sky material outlives the run; leave it as the scene authored it.
    if (skyboxMaterial) skyboxMaterial->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace kh
