#pragma once
// Two quick taps in the top-left corner of the screen hide or show a canvas (clean
// screenshots of the village).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Canvas;

class DoubleClickCanvas : public Component {
public:
    KH_COMPONENT(DoubleClickCanvas)

    static constexpr float kCornerSize = 100;  // pixels

    Handle<Canvas> canvas;
    float doubleClickTime = 0.2f;  // seconds
    float lastClickTime = -1;      // seconds since start; -1: no first tap

    void Update() override;
};

}  // namespace kh
