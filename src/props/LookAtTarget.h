#pragma once
// Makes a character's head and eyes follow a target (the player's camera): every frame
// it hands the look-at its weights and the target's position, and the engine's look-at
// pass turns the bones once everything has moved.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class HeadLookAt;
class Object;

class LookAtTarget : public Component {
public:
    KH_COMPONENT(LookAtTarget)

    Handle<HeadLookAt> animationController;
    Handle<Object> target;
    float lookAtWeight = 1;
    float headWeight = 1;
    float eyesWeight = 0.5f;
    float clampWeight = 0.5f;

    void LateUpdate() override;

private:
    // What was last reported, so that a lasting fault is logged once and not every frame.
    enum class Fault { None, NoController, NoTarget };
    Fault reported_ = Fault::None;
};

}  // namespace kh
