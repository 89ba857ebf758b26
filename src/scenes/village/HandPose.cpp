/*
 * After the frame's updates, shows the hand's renderer exactly while the hold point is busy;
 * without a renderer it does nothing.
 */
#include "scenes/village/HandPose.h"

#include "inventory/Hand.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

namespace kh {

void HandPose::LateUpdate() {
    MeshRenderer* renderer = hand.Get();
    if (!renderer) return;
    const bool holding = Hand::IsBusy(holdPoint.Get());
    if (renderer->Enabled() != holding) renderer->SetEnabled(holding);
}

}  // namespace kh
