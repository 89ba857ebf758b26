#pragma once
// Base of what an element draws (Image, Text). A graphic that is enabled, on an active
// object, under a shown canvas, is drawn in tree order; it catches presses and
// interface ray casts when `raycastTarget` is set.
#include "platform/base/Color.h"
#include "platform/core/Component.h"

namespace kh {

class Graphic : public Component {
public:
    Color color = Color::White();  // alpha 0 draws nothing but still catches presses
    bool raycastTarget = true;
};

}  // namespace kh
