#pragma once
// Places the active child elements of its object in a grid, in sibling order, rows from
// the top-left corner (the backpack keeps its add-slot button last with
// SetAsLastSibling). Children get a top-left point anchor, size `cellSize` and their
// cell position; their own pivot is kept. With fitHeight the container's sizeDelta.y
// becomes the height of its rows (for a ScrollView content). All in reference units.
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace kh {

class RectTransform;

class GridLayout : public Component {
public:
    KH_COMPONENT(GridLayout)

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int columns = 0;  // 0: as many as fit the container's width (at least 1)
    bool fitHeight = false;

    // Writes the children's fields; `self` is the container, `width` its width in
    // reference units. Returns the content height.
    float Arrange(RectTransform& self, float width) const;
};

}  // namespace kh
