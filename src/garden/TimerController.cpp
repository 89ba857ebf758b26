/*
 * Counts down a growth time on the wall clock and shows what is left in a label over an anchor.
 * TriggerTimer stores the duration and callback, Update measures elapsed ticks and fires the
 * callback at zero, and LateUpdate places the label. Elapsed time is never allowed to fall while
 * the timer runs.
 */
#include "garden/TimerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Clock.h"
#include "platform/util/Format.h"

namespace kh {

void TimerController::Start() {
    // A bed may trigger the timer from its own Start before this one runs, and its label must then
    // stay visible.
    if (!timerRunning) ShowLabel(false);
}

void TimerController::TriggerTimer(int32_t maturationTime, std::function<void()> onComplete) {
    // A running countdown wins: the new duration and callback are both dropped.
    if (timerRunning) return;
    timerDuration = int64_t(maturationTime) * Clock::TicksPerSecond;
    onTimerComplete = std::move(onComplete);
    StartTimer();
}

void TimerController::StartTimer() {
    timerRunning = true;
    timerStartTime = Clock::NowTicks() - accumulatedTime;
    lastElapsed_ = accumulatedTime;
    // No real remaining second equals -1, so the first Update writes the text.
    shownSeconds_ = -1;
    PreferenceStore::SetInt(saveKeyTimerRunning, 1);
    PreferenceStore::SetString(saveKeyTimerStartTime, std::to_string(timerStartTime));
    ShowLabel(true);
}

void TimerController::StopTimer() {
    timerRunning = false;
    PreferenceStore::SetInt(saveKeyTimerRunning, 0);
    if (timerText) timerText->text.clear();
    timerStartTime = 0;
    accumulatedTime = 0;
    ShowLabel(false);
}

void TimerController::TimerCompleted() {
    Log::Info("Таймер завершен. Созрел овощ");
    // Stopped first, so the timer already reads as idle when the callback runs.
    StopTimer();
    if (onTimerComplete) onTimerComplete();
}

void TimerController::Update() {
    if (!timerRunning) return;
    int64_t elapsed = Clock::NowTicks() - timerStartTime;
    // A clock set back must not stretch the growth: the countdown keeps what it had
    // counted and goes on from there.
    if (elapsed < lastElapsed_) {
        // With 100 seconds counted and the clock now giving 40, the start moves back by 60 and
        // counting resumes from 100.
        timerStartTime -= lastElapsed_ - elapsed;
        elapsed = lastElapsed_;
    }
    lastElapsed_ = elapsed;
    const int64_t remaining = std::min(timerDuration - elapsed, timerDuration);
    if (remaining <= 0) {
        TimerCompleted();
        return;
    }
    const int64_t seconds = remaining / Clock::TicksPerSecond;
    // The text is rebuilt only when the whole second changes, not every frame.
    if (seconds == shownSeconds_ || !timerText) return;
    shownSeconds_ = seconds;
    timerText->text.clear();
    FormatRemaining(timerText->text, remaining);
}

// Appends to the text, so the caller clears it first; 125 seconds left gives "02:05".
void TimerController::FormatRemaining(std::string& out, int64_t remainingTicks) {
    const int64_t seconds = remainingTicks / Clock::TicksPerSecond;
    FormatTo(out, "{0:00}:{1:00}", (seconds / 60) % 60, seconds % 60);
}

void TimerController::LateUpdate() {
    if (!timerRunning || !timerText || !labelAnchor) return;
    Camera* camera = Camera::Main();
    auto* rect = timerText->GetObject().GetComponent<RectTransform>();
    Canvas* canvas = timerText->GetObject().GetComponentInParent<Canvas>();
    bool onScreen = false;
    if (camera && rect && canvas && canvas->ScaleFactor() > 0) {
        const Vec3 point = labelAnchor->Position() + labelOffset;
        const Vec3 screen = camera->WorldToScreenPoint(point);
        // A point behind the camera has no positive depth and would otherwise still get a screen
        // position.
        onScreen = screen.z > 0 && (point - camera->GetObject().Position()).Length() <= maxLabelDistance;
        const float scale = canvas->ScaleFactor();
        // Screen pixels become canvas units: x = 960 at a scale of 2 is placed at 480.
        if (onScreen) rect->anchoredPosition = Vec2{screen.x / scale, screen.y / scale};
    }
    timerText->SetEnabled(onScreen);
}

void TimerController::ShowLabel(bool shown) {
    if (timerText) timerText->GetObject().SetActive(shown);
}

}  // namespace kh
