/*
 * Collects the enabled HeadLookAt components of one world, then applies each in turn.
 */
#include "platform/anim/AnimSystem.h"

#include "platform/anim/HeadLookAt.h"

namespace kh {

void AnimSystem::AfterLateUpdate(World& world) {
    HeadLookAt::CollectEnabled(world, scratch_);
    for (HeadLookAt* h : scratch_) h->ApplyLookAt();
}

}  // namespace kh
