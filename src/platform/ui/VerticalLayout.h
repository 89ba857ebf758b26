#pragma once
// Stacks the active child elements of its object from the top down, in sibling order
// (dialogue answers, shop lists). Each child keeps its own height (sizeDelta.y, or the
// content height of a child that fits its own content); with expandWidth it spans the
// container's width minus the padding, else it keeps its width and sits at the left.
// With fitHeight the container's sizeDelta.y becomes the content height.
#include "platform/core/Component.h"

namespace kh {

class RectTransform;

class VerticalLayout : public Component {
public:
    KH_COMPONENT(VerticalLayout)

    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool expandWidth = true;
    bool fitHeight = false;

    float Arrange(RectTransform& self, float width) const;
};

}  // namespace kh
