#pragma once
// Starts the analytics session when its scene wakes; a failure is logged and play goes on.
#include "platform/core/Component.h"

namespace kh {

class InitTracker : public Component {
public:
    KH_COMPONENT(InitTracker)

    void Awake() override;
};

}  // namespace kh
