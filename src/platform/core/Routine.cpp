/*
 * Gives routines ownership of their coroutine frame, and lets each wait write into the promise the
 * frame and time that World's scheduler checks before it resumes them.
 */
#include "platform/core/Routine.h"

#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace kh {

void Routine::promise_type::unhandled_exception() noexcept {
    // Returning normally sends the coroutine to its final suspend, so done() turns true and the
    // scheduler drops it.
    Log::Error("A timed routine threw an exception; it is stopped.");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void WaitSeconds::await_suspend(Routine::CoHandle h) const noexcept {
    World* w = World::Current();
    auto& p = h.promise();
    p.suspendFrame = w ? w->FrameCount() : 0;
    p.wakeTime = (w ? w->TimeSinceStart() : 0) + double(seconds);
    p.waitsTime = true;
}

void NextFrame::await_suspend(Routine::CoHandle h) const noexcept {
    World* w = World::Current();
    auto& p = h.promise();
    p.suspendFrame = w ? w->FrameCount() : 0;
    p.waitsTime = false;
}

}  // namespace kh
