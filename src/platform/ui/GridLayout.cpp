/*
 * Lays out the active child elements in one pass that turns a running index into a column and row,
 * then derives the content height from how many were placed.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace kh {

float GridLayout::Arrange(RectTransform& self, float width) const {
    int cols = columns;
    if (cols <= 0) {
        float inner = width - paddingLeft - paddingRight;
        // With no padding, width 430, cells 100 wide and spacing 10, (430 + 10) / 110 gives 4
        // columns; the added spacing makes up for the last column having none after it.
        cols = std::max(1, int(std::floor((inner + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f))));
    }
    const Object& o = self.GetObject();
    int index = 0;
    for (int i = 0; i < o.ChildCount(); ++i) {
        Object* child = o.GetChild(i);
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        int col = index % cols, row = index / cols;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        // The pivot terms move from the cell's corner to where the child's pivot lies; rows go
        // down as negative y.
        rt->anchoredPosition = {paddingLeft + col * (cellSize.x + spacing.x) + cellSize.x * rt->pivot.x,
                                -(paddingTop + row * (cellSize.y + spacing.y)) - cellSize.y * (1 - rt->pivot.y)};
        ++index;
    }
    // Rounds up, so 5 children in 4 columns make 2 rows and no children make 0.
    int rows = (index + cols - 1) / cols;
    float height = paddingTop + paddingBottom + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
    if (fitHeight) self.sizeDelta.y = height;
    return height;
}

}  // namespace kh
