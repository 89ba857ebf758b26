#pragma once
// Turns a character's head (and, as weighted, its body and eyes) toward a point.
// Set the weights and the point during the frame (Update or LateUpdate):
//
//   lookAt->SetLookAtWeight(1, 0, 1, 0.5f, 0.5f);  // overall, body, head, eyes, clamp
//   lookAt->SetLookAtPosition(target->Position());
//
// The look-at pass (AnimSystem, after every LateUpdate) turns the bones from the pose
// they had at start and then clears the weights, so a frame in which nobody sets them
// shows the plain pose. All weights are 0..1:
//   overall  how much of the turn toward the point is made at all
//   body     the share of the sideways turn taken by `body` (about the vertical)
//   head     how much of the rest the head makes
//   eyes     how much of what is still left the eyes make
//   clamp    0 lets the look swing all the way round; 1 forbids it; 0.5 allows 90° from
//            straight ahead (the limit is 180° × (1 - clamp)).
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;
class World;

class HeadLookAt : public Component {
public:
    KH_COMPONENT(HeadLookAt)

    Handle<Object> head;
    Handle<Object> body;  // optional
    std::vector<Handle<Object>> eyes;

    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(Vec3 position) { position_ = position; }
    float Weight() const { return weight_; }
    Vec3 LookAtPosition() const { return position_; }

    // The pass itself (AnimSystem calls it for every enabled look-at of the world).
    void ApplyLookAt();
    static void CollectEnabled(const World& world, std::vector<HeadLookAt*>& out);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CaptureRestPose();
    void RestorePose();

    float weight_ = 0, bodyWeight_ = 0, headWeight_ = 1, eyesWeight_ = 0, clampWeight_ = 0.5f;
    Vec3 position_;
    Quat headRest_, bodyRest_;
    std::vector<Quat> eyesRest_;
    bool captured_ = false;
    bool turned_ = false;  // the bones are off their rest pose
};

}  // namespace kh
