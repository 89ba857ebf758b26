#pragma once
// The game's one clock: a day phase that every physics step moves on, the hour, minute
// and weekday derived from it, the sun and the moon turned by it, the sky, fog and
// ambient light coloured from gradients along it, and the shared hour, day and week
// events. The time is saved every 10 seconds of game time and read back at start.
//
// Phase 0 is 15:00 (the sun highest), 0.25 is 21:00, 0.5 is 03:00, 0.75 is 09:00.
#include <memory>

#include "platform/base/Gradient.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Light;
class Material;
class Text;

class TimeController : public Component {
public:
    KH_COMPONENT(TimeController)

    static constexpr const char* kCurrentTimeKey = "CurrentTime";
    static constexpr const char* kCurrentDayKey = "CurrentDay";
    // Shows 10:00: (10 - 15 + 24) / 24 in single precision.
    static constexpr float kNewGamePhase = 0.7918218f;
    static constexpr int startTime = 15;
    static constexpr const char* daysWeek[7] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

    Gradient fogGradient;
    Gradient ambientGradient;
    Gradient directionLightGradient;
    Gradient skyboxGradient;
    Handle<Light> directionalLight;  // the sun
    Handle<Light> moon;
    std::shared_ptr<Material> skyboxMaterial;  // "_Tint" and "_Rotation"
    Handle<Text> timeText;
    float dayDurationInSeconds = 3600;
    float rotationSpeed = 0.5f;  // degrees of sky spin per second

    float intensity = 0;  // the sun's, from the last step

    static inline Event OnNewHour;
    static inline Event OnNewDay;
    static inline Event OnNewWeek;

    int Hours() const { return hours_; }
    int Minutes() const { return minutes_; }
    float CurrentTime() const { return currentTime_; }
    void SetCurrentTime(float phase) { currentTime_ = phase; }
    int DayOfWeek() const { return dayOfWeek_; }
    void SetDayOfWeek(int day) { dayOfWeek_ = day; }
    bool NewDayFlag() const { return newDayFlag_; }
    void SetNewDayFlag(bool armed) { newDayFlag_ = armed; }

    // Advances the phase by Time::DeltaTime() (the step inside a physics step, the frame
    // otherwise) and refreshes the hour, the minute and the label.
    void UpdateTime();
    void ChangeHour();
    void ChangeDay();
    void ChangeWeekDay();
    void SaveCurrentTime();
    // Fast time for developers: 30 s days and back to 3600 s.
    void TempMethod();

    void Start() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

private:
    void LoadCurrentTime();
    void UpdateDayNightCycle();
    void SunIntensity();
    void MoonIntensity();
    void UpdateDayOfWeek();
    void RotateSkybox();
    void ShowTime();
    Routine SaveValueEvery10Seconds();

    // The clock position in hours, [0, 24), for a phase.
    static float ClockHours(float phase);

    int hours_ = 0;
    int minutes_ = 0;
    float currentTime_ = 0;
    int dayOfWeek_ = 0;
    bool newDayFlag_ = true;
    bool warnedStill_ = false;
    WaitSeconds delay{10};
};

}  // namespace kh
