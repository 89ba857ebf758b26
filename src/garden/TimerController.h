#pragma once
// A bed's ripening countdown on the device's wall clock, and its label "mm:ss" floating
// above the bed. One countdown at a time: a request while one runs is dropped.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;
class Text;

class TimerController : public Component {
public:
    KH_COMPONENT(TimerController)

    Handle<Text> timerText;             // under a screen canvas anchored at its bottom left
    std::string saveKeyTimerRunning;    // int 1 while counting, 0 after
    std::string saveKeyTimerStartTime;  // decimal ticks of the start
    bool timerRunning = false;
    int64_t timerStartTime = 0;         // wall-clock ticks
    int64_t timerDuration = 0;          // ticks
    int64_t accumulatedTime = 0;        // ticks
    std::function<void()> onTimerComplete;

    // Where the label floats: `labelAnchor`'s position plus `labelOffset`, drawn only
    // in front of the main camera and within `maxLabelDistance` of it.
    Handle<Object> labelAnchor;
    Vec3 labelOffset{0, 0.8f, 0};
    float maxLabelDistance = 15;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void TriggerTimer(int32_t maturationTime, std::function<void()> onComplete);
    void StartTimer();
    void StopTimer();
    void TimerCompleted();

    // Minutes and seconds of `remainingTicks` as the label shows them: whole hours are not shown.
    static void FormatRemaining(std::string& out, int64_t remainingTicks);

private:
    void ShowLabel(bool shown);
    int64_t lastElapsed_ = 0;
    int64_t shownSeconds_ = -1;
};

}  // namespace kh
