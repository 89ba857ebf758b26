#pragma once
// Frames the selected backpack slot: the one a finger last went down on whose item the
// info panel now describes. The frame is its own element on the backpack panel (a slot's
// children are its count label and its item, nothing else) and is hidden whenever the
// info panel is.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Canvas;
class Image;
class Object;
class Slot;

class BackpackUiSelection : public Component {
public:
    KH_COMPONENT(BackpackUiSelection)

    Handle<Canvas> raycaster;  // the backpack's canvas
    Handle<Object> info;       // the info panel
    Handle<Image> frame;       // on the frame element, a child of the backpack panel
    float margin = 8;          // reference units the frame stands out of its slot

    Slot* Selected() const;

    void LateUpdate() override;

private:
    Handle<Slot> selected_;
};

}  // namespace kh
