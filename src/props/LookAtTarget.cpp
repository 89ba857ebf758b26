/*
 * Each LateUpdate checks the two handles, logs a change in what is missing, and passes weights and
 * target position on only when both are there.
 */
#include "props/LookAtTarget.h"

#include "platform/anim/HeadLookAt.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"

namespace kh {

void LookAtTarget::LateUpdate() {
    HeadLookAt* look = animationController.Get();
    Object* point = target.Get();
    // The controller is tested first, so with both missing only that is reported.
    const Fault fault = !look ? Fault::NoController : !point ? Fault::NoTarget : Fault::None;
    if (fault != reported_) {
        if (fault == Fault::NoController)
            Log::Error("LookAtTarget on " + GetObject().Path() + ": no animation controller is assigned");
        else if (fault == Fault::NoTarget)
            Log::Warning("Цель для взгляда не установлена.");
        // None is stored too, so a fault that goes away and returns is logged again.
        reported_ = fault;
    }
    if (fault != Fault::None) return;
    look->SetLookAtWeight(lookAtWeight, 0, headWeight, eyesWeight, clampWeight);
    look->SetLookAtPosition(point->Position());
}

}  // namespace kh
