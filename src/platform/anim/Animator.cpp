/*
 * Blends a character between a swinging walk and a breathing stand. Start records the bones' rest
 * pose; each Update then moves walk_ toward 0 or 1, advances the stride and breath cycles and
 * calls Pose, which writes rest pose plus offset, so errors never pile up in the bones.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace kh {

void Animator::SetBool(std::string_view name, bool value) {
    for (AnimatorBool& p : parameters)
        if (p.name == name) {
            p.value = value;
            return;
        }
    parameters.push_back({std::string(name), value});
}

bool Animator::GetBool(std::string_view name) const {
    for (const AnimatorBool& p : parameters)
        if (p.name == name) return p.value;
    return false;
}

bool Animator::HasParameter(std::string_view name) const {
    for (const AnimatorBool& p : parameters)
        if (p.name == name) return true;
    return false;
}

void Animator::CaptureRestPose() {
    limbRest_.clear();
    for (const AnimatorLimb& l : limbs) limbRest_.push_back(l.bone ? l.bone->LocalRotation() : Quat{});
    bodyRest_ = body ? body->LocalPosition() : Vec3{};
    captured_ = true;
}

void Animator::Start() {
    CaptureRestPose();
    walk_ = GetBool(walkParameter) ? 1.0f : 0.0f;
    Pose();
}

void Animator::Update() {
    if (!captured_ || limbRest_.size() != limbs.size()) CaptureRestPose();
    float dt = Time::DeltaTime() * speed;
    float target = GetBool(walkParameter) ? 1.0f : 0.0f;
    // With blendSeconds 0.25 and a 1/60 s frame the step is about 0.067, so a full change takes 15
    // frames. A blend time of zero switches at once.
    float step = blendSeconds > 0 ? dt / blendSeconds : 1.0f;
    walk_ = walk_ < target ? std::min(target, walk_ + step) : std::max(target, walk_ - step);
    if (walk_ > 0 && strideSeconds > 0) stride_ = std::fmod(stride_ + dt / strideSeconds, 1.0f);
    if (breathSeconds > 0) breath_ = std::fmod(breath_ + dt / breathSeconds, 1.0f);
    Pose();
}

void Animator::Pose() {
    constexpr float kTwoPi = 2 * kPi;
    // Standing limbs are left alone so that a crowd of idle walkers writes no poses.
    if (walk_ > 0 || !atRest_) {
        for (size_t i = 0; i < limbs.size() && i < limbRest_.size(); ++i) {
            Object* bone = limbs[i].bone.Get();
            if (!bone) continue;
            // At stride 0.25 a limb with phase 0 is at its full forward angle and one with phase
            // 0.5 at the opposite.
            float swing = std::sin(kTwoPi * (stride_ + limbs[i].phase)) * limbs[i].swingDegrees * walk_;
            bone->SetLocalRotation(limbRest_[i] * Quat::Euler(swing, 0, 0));
        }
        // Set only after a pass with walk_ at 0, which has put the limbs back exactly on their
        // rest pose.
        atRest_ = walk_ <= 0;
    }
    if (Object* b = body.Get()) {
        // The doubled angle gives two bobs a stride: zero at 0 and 0.5, full height at 0.25 and
        // 0.75.
        float bob = 0.5f * (1 - std::cos(2 * kTwoPi * stride_)) * bobHeight * walk_;
        float breath = std::sin(kTwoPi * breath_) * breathHeight * (1 - walk_);
        b->SetLocalPosition(bodyRest_ + Vec3{0, bob + breath, 0});
    }
}

}  // namespace kh
