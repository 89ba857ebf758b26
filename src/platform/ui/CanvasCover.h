#pragma once
// While its object is active, the `covered` canvas is not drawn: a full-screen panel
// hides the interface it takes the place of, whose buttons then count as hidden (keys
// and scripts skip them) and whose joystick reports nothing. Its objects still update.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Canvas;

class CanvasCover : public Component {
public:
    KH_COMPONENT(CanvasCover)

    Handle<Canvas> covered;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kh
