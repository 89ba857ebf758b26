/*
 * Turns body, head and eyes toward a point, sharing out the angle between them. Enabled components
 * sit in a registry that CollectEnabled filters for one world; ApplyLookAt then undoes the
 * previous turn, measures the angles from the resting head and applies new ones. The weight is
 * used up by each pass, so it must be set again for the next.
 */
#include "platform/anim/HeadLookAt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace kh {
namespace {

std::vector<Handle<HeadLookAt>>& Registry() {
    static std::vector<Handle<HeadLookAt>> list;
    return list;
}

}  // namespace

void HeadLookAt::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                                 float clampWeight) {
    weight_ = Clamp01(weight);
    bodyWeight_ = Clamp01(bodyWeight);
    headWeight_ = Clamp01(headWeight);
    eyesWeight_ = Clamp01(eyesWeight);
    clampWeight_ = Clamp01(clampWeight);
}

void HeadLookAt::CaptureRestPose() {
    headRest_ = head ? head->LocalRotation() : Quat{};
    bodyRest_ = body ? body->LocalRotation() : Quat{};
    eyesRest_.clear();
    for (const auto& e : eyes) eyesRest_.push_back(e ? e->LocalRotation() : Quat{});
    captured_ = true;
}

void HeadLookAt::RestorePose() {
    if (!turned_) return;
    if (Object* b = body.Get()) b->SetLocalRotation(bodyRest_);
    if (Object* h = head.Get()) h->SetLocalRotation(headRest_);
    for (size_t i = 0; i < eyes.size() && i < eyesRest_.size(); ++i)
        if (Object* e = eyes[i].Get()) e->SetLocalRotation(eyesRest_[i]);
    turned_ = false;
}

void HeadLookAt::Start() { CaptureRestPose(); }

void HeadLookAt::OnEnable() {
    auto& list = Registry();
    // The search keeps a component from being listed twice, which would apply its turn a second
    // time in a pass with the weight already cleared.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void HeadLookAt::OnDisable() {
    // Once disabled it gets no further passes, so the bones would stay turned if they were not put
    // back here.
    RestorePose();
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Handle<HeadLookAt>& h) { return h == this || !h; }),
               list.end());
}

void HeadLookAt::CollectEnabled(const World& world, std::vector<HeadLookAt*>& out) {
    out.clear();
    auto& list = Registry();
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        HeadLookAt* h = list[i].Get();
        if (!h || h->IsDestroyRequested()) continue;
        // Compacts the registry while reading it: dead entries are dropped, but disabled ones and
        // those of other worlds are kept.
        list[kept++] = list[i];
        if (&h->GetWorld() == &world && h->IsActiveAndEnabled()) out.push_back(h);
    }
    list.resize(kept);
}

void HeadLookAt::ApplyLookAt() {
    if (!captured_ || eyesRest_.size() != eyes.size()) CaptureRestPose();
    // The angles below are measured in the head's resting frame, so last pass's turn has to be
    // undone first. This also leaves the plain pose when the method returns early.
    RestorePose();
    float w = weight_;
    weight_ = 0;  // weights hold for one pass only
    Object* h = head.Get();
    if (w <= 0 || !h) return;

    // The direction to the point in the head's own resting frame, as a turn sideways
    // (yaw, + to the right) and a tilt (pitch, + downward).
    Vec3 local = h->Rotation().Inverse() * (position_ - h->Position());
    float flat = std::sqrt(local.x * local.x + local.z * local.z);
    if (local.SqrLength() < 1e-10f) return;
    float yaw = std::atan2(local.x, local.z) * kRad2Deg;
    float pitch = -std::atan2(local.y, flat) * kRad2Deg;
    float angle = std::acos(Clamp(local.z / local.Length(), -1, 1)) * kRad2Deg;
    float limit = 180 * (1 - clampWeight_);
    // A point 120° off with clamp 0.5 has limit 90, so yaw and pitch are both scaled by 0.75 and
    // keep their proportion.
    if (angle > limit) {
        float s = angle > 0 ? limit / angle : 0;
        yaw *= s;
        pitch *= s;
    }
    yaw *= w;
    pitch *= w;

    turned_ = true;
    float bodyYaw = body ? yaw * bodyWeight_ : 0;
    if (Object* b = body.Get()) b->SetRotation(Quat::AngleAxis(bodyYaw, Vec3::Up()) * b->Rotation());
    // Each part works on what the one before left over: for yaw 60 with body and head at 0.5 and
    // eyes at 1, the body takes 30, the head 15 and the eyes 15.
    float headYaw = (yaw - bodyYaw) * headWeight_;
    float headPitch = pitch * headWeight_;
    h->SetLocalRotation(headRest_ * Quat::Euler(headPitch, headYaw, 0));
    float eyeYaw = (yaw - bodyYaw - headYaw) * eyesWeight_;
    float eyePitch = (pitch - headPitch) * eyesWeight_;
    for (size_t i = 0; i < eyes.size() && i < eyesRest_.size(); ++i)
        if (Object* e = eyes[i].Get()) e->SetLocalRotation(eyesRest_[i] * Quat::Euler(eyePitch, eyeYaw, 0));
}

}  // namespace kh
