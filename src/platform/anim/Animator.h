#pragma once
// The animation controller of a character: named boolean parameters and a procedural
// walk. While the walk parameter ("IsWalking") is true the limbs swing about their
// local x axes and the body bobs twice per stride; when it turns false they ease back
// to the pose they had at start and the body breathes gently. The change blends over
// `blendSeconds`. Other parameters are simply stored for whoever reads them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;

struct AnimatorLimb {
    Handle<Object> bone;
    float swingDegrees = 25;
    float phase = 0;  // share of a stride; an opposite limb has 0.5
};

struct AnimatorBool {
    std::string name;
    bool value = false;
};

class Animator : public Component {
public:
    KH_COMPONENT(Animator)

    static constexpr std::string_view kIsWalking = "IsWalking";

    std::vector<AnimatorBool> parameters;
    std::string walkParameter{kIsWalking};
    std::vector<AnimatorLimb> limbs;
    Handle<Object> body;  // bobs and breathes (local position)
    float strideSeconds = 1;
    float bobHeight = 0.04f;
    float breathSeconds = 4;
    float breathHeight = 0.008f;
    float blendSeconds = 0.25f;
    float speed = 1;  // playback speed

    // Setting an unknown parameter adds it; reading one gives false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // 0 standing, 1 in full stride.
    float WalkWeight() const { return walk_; }

    void Start() override;
    void Update() override;

private:
    void CaptureRestPose();
    void Pose();

    std::vector<Quat> limbRest_;
    Vec3 bodyRest_;
    bool captured_ = false;
    float stride_ = 0;  // stride cycles, 0..1
    float breath_ = 0;
    float walk_ = 0;
    bool atRest_ = true;
};

}  // namespace kh
