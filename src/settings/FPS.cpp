#include "settings/FPS.h"

#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"

namespace kh {

void FPS::Start() { _timeLeft = _updateInterval; }

void FPS::Update() {
    const float frameTime = Time::DeltaTime();
    if (frameTime <= 0) {
        // A frame that took no time has no rate; counting it would divide by zero.
        if (!zeroFrameLogged_) Log::Warning("FPS: кадр без времени пропущен");
        zeroFrameLogged_ = true;
        return;
    }
    _timeLeft -= frameTime;
    _accum += Time::TimeScale() / frameTime;
    ++_frames;
    if (_timeLeft > 0) return;
    FormatTo(fpsFormat, "{0:F2} FPS", _accum / float(_frames));
    if (Text* label = fpsText.Get()) label->text = fpsFormat;
    _accum = 0;
    _frames = 0;
    _timeLeft = _updateInterval;
}

}  // namespace kh
