/*
 * Start and OnNewDay both point child at the first child before calling Draw, which uses it
 * unchecked. A new day skips a child that is already showing, so it stays until something else
 * hides it.
 */
#include "jobs/ActivateTrash.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/util/Random.h"
#include "world_time/TimeController.h"

namespace kh {

void ActivateTrash::Start() {
    if (GetObject().ChildCount() == 0) {
        Log::Error(kNoChildDiagnostic);
        return;
    }
    child = GetObject().GetChild(0);
    Draw();
}

void ActivateTrash::OnEnable() {
    TimeController::OnNewDay.Add(this, &ActivateTrash::OnNewDay);
}
void ActivateTrash::OnDisable() {
    TimeController::OnNewDay.Remove(this, &ActivateTrash::OnNewDay);
}

void ActivateTrash::OnNewDay() {
    if (GetObject().ChildCount() == 0) return;
    child = GetObject().GetChild(0);
    // Only a hidden child gets another toss; at 0.5 a toss, it is still hidden after the start and
    // two new days in 1 case of 8.
    if (!child->ActiveSelf()) Draw();
}

void ActivateTrash::Draw() {
    child->SetActive(Random::Value() < kOverflowChance);
}

}  // namespace kh
