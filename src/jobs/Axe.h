#pragma once
// The woodcutter's axe. While it is in the hand it offers the chop button, which plays a
// swing (raise, pause, strike, return); when the blade's trigger meets a log lying on the
// stump, the log splits into two halves that fly apart. A press during a swing does
// nothing, and one swing splits at most one log.
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class Collider;
class Object;
class Sprite;

class Axe : public Component {
public:
    KH_COMPONENT(Axe)
    // Local Euler angles of the axe model through the swing, degrees.
    static constexpr Vec3 kRestPose{-65, 180, 0};
    static constexpr Vec3 kRaisedPose{-45, 180, 0};
    static constexpr Vec3 kStrikePose{-100, 180, 0};
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kPauseSeconds = 0.1f;
    static constexpr float kSplitForce = 250;  // newtons, for one physics step

    Handle<Object> firewoodDestructOne;  // the halves' templates
    Handle<Object> firewoodDestructTwo;
    Handle<Object> stump;  // a log lying on it is its child
    Handle<Object> spawn;  // where the halves appear
    Handle<Button> actionButton;
    std::shared_ptr<const Sprite> imageButton;  // unused: the chop button has its own icon
    Handle<Object> hold;
    Handle<Object> axe;        // the model the swing turns
    Handle<Object> buttonOff;  // hidden during a swing (the put-back button)
    std::shared_ptr<const AudioClip> hitSound;
    Handle<AudioSource> audioSource;
    bool flag = true;  // no swing is running
    bool isButtonActive = false;
    bool isChop = true;  // armed at start and at the end of every strike

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void Chop();

private:
    bool HoldsAxe() const;
    Routine Swing();
    void Split();

    bool wired_ = false;
};

}  // namespace kh
