#pragma once
// The player's hand beside the hold point: shown while an item is held there, so that the
// held item sits in a gripping hand at the lower right of the view, not in the air. It is
// not a child of the hold point, whose children are the held item alone.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class MeshRenderer;
class Object;

class HandPose : public Component {
public:
    KH_COMPONENT(HandPose)

    Handle<MeshRenderer> hand;  // the hand's drawing, placed where the hold point is
    Handle<Object> holdPoint;

    void LateUpdate() override;
};

}  // namespace kh
