/*
 * Update watches the hand and wires the button, a press goes through Chop to Swing, and the
 * blade's trigger contact leads to Split. Two flags tie these together: flag admits one swing at a
 * time, and isChop is set by a strike and used up by a split. Swing runs over many frames, so it
 * tests its handles again each time it turns the model.
 */
#include "jobs/Axe.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace kh {

void Axe::Start() {
    wired_ = hold && axe && actionButton && stump && spawn && firewoodDestructOne && firewoodDestructTwo;
    if (!wired_)
        Log::Warning("Axe " + GetObject().Name() + ": a scene reference is missing; the axe does nothing");
}

bool Axe::HoldsAxe() const {
    return hold && hold->ChildCount() > 0 && hold->GetChild(0)->CompareTag("Axe");
}

void Axe::Update() {
    Button* button = actionButton.Get();
    if (!wired_ || !button) return;
    if (HoldsAxe()) {
        // The second test catches a button that something else has hidden meanwhile. Removing Chop
        // before adding it keeps one listener, so a press does not start several routines.
        if (!isButtonActive || !button->GetObject().ActiveSelf()) {
            button->onClick.RemoveListener(this, &Axe::Chop);
            button->onClick.AddListener(this, &Axe::Chop);
            button->GetObject().SetActive(true);
            isButtonActive = true;
        }
    } else if (isButtonActive) {
        // Reached only if this axe had shown the button, so an empty hand does not clear a button
        // in use by others on every frame.
        button->onClick.RemoveAllListeners();
        button->GetObject().SetActive(false);
        isButtonActive = false;
    }
}

void Axe::Chop() {
    if (wired_) StartRoutine(Swing());
}

Routine Axe::Swing() {
    // Every press starts a routine; only the one that finds the axe idle swings.
    if (!flag || !HoldsAxe()) co_return;
    flag = false;
    if (buttonOff) buttonOff->SetActive(false);
    struct Move {
        Vec3 from, to;
    };
    static constexpr Move kMoves[] = {
        {kRestPose, kRaisedPose}, {kRaisedPose, kStrikePose}, {kStrikePose, kRestPose}};
    for (size_t i = 0; i < std::size(kMoves); ++i) {
        float elapsed = 0;
        while (elapsed < kMoveSeconds) {
            // Share of the move done: 0.05 s into the raise gives t = 0.25, so the x angle is -65
            // + 0.25 * 20 = -60.
            float t = std::clamp(elapsed / kMoveSeconds, 0.0f, 1.0f);
            if (axe) axe->SetLocalEulerAngles(Lerp(kMoves[i].from, kMoves[i].to, t));
            elapsed += GetWorld().DeltaTime();
            co_await NextFrame{};
        }
        // The loop ends without drawing t = 1, so the end pose is set exactly and the next move
        // starts from it.
        if (axe) axe->SetLocalEulerAngles(kMoves[i].to);
        if (i == 0) co_await WaitSeconds{kPauseSeconds};
        // Arming comes after the strike move, so a contact during that move relies on the start
        // value or an earlier swing.
        if (i == 1) isChop = true;
    }
    if (buttonOff) buttonOff->SetActive(true);
    flag = true;
}

void Axe::OnTriggerEnter(Collider& other) {
    if (!wired_ || !other.GetObject().CompareTag("Firewood") || !stump || stump->ChildCount() == 0 || !isChop)
        return;
    Split();
}

void Axe::Split() {
    if (!spawn || !firewoodDestructOne || !firewoodDestructTwo) return;
    const float yaw = spawn->EulerAngles().y;
    const Vec3 at = spawn->Position();
    World& world = GetWorld();
    // The halves share the spawn point's yaw and differ by half a turn in the last angle.
    Object& one = world.Instantiate(*firewoodDestructOne, at, Quat::Euler(-90, yaw, 180));
    Object& two = world.Instantiate(*firewoodDestructTwo, at, Quat::Euler(-90, yaw, 0));
    // Both fly along the first half's right axis, in opposite directions.
    const Vec3 apart = one.Right() * kSplitForce;
    if (auto* body = one.GetComponent<Rigidbody>()) body->AddForce(apart);
    if (auto* body = two.GetComponent<Rigidbody>()) body->AddForce(apart * -1.0f);
    world.Destroy(stump->GetChild(0));
    if (audioSource && hitSound && audioSource->IsActiveAndEnabled()) audioSource->PlayOneShot(hitSound);
    // Further contacts do nothing until a strike has ended again.
    isChop = false;
}

}  // namespace kh
