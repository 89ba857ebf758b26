/*
 * Makes one pass over the direct children, carrying y down from the top padding and writing
 * anchors, position and, when stretching, width into each child's RectTransform. ChildHeight calls
 * back into Arrange for children that fit their content, so nested layouts settle from the inside
 * out within the outermost call.
 */
#include "platform/ui/VerticalLayout.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"

namespace kh {

namespace {

// A child that fits its own content is arranged first so that its height is current.
float ChildHeight(RectTransform& child, float width) {
    const Object& o = child.GetObject();
    if (auto* v = o.GetComponent<VerticalLayout>(); v && v->fitHeight && v->Enabled()) return v->Arrange(child, width);
    if (auto* g = o.GetComponent<GridLayout>(); g && g->fitHeight && g->Enabled()) return g->Arrange(child, width);
    return child.sizeDelta.y;
}

}  // namespace

float VerticalLayout::Arrange(RectTransform& self, float width) const {
    const Object& o = self.GetObject();
    float y = paddingTop;
    int placed = 0;
    for (int i = 0; i < o.ChildCount(); ++i) {
        Object* child = o.GetChild(i);
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // Added before each placed child but the first, so inactive children and those without a
        // RectTransform leave no gap.
        if (placed > 0) y += spacing;
        float x;
        if (expandWidth) {
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->sizeDelta.x = -(paddingLeft + paddingRight);
            // Offsets the pivot so that both paddings hold: left 10, right 30 and pivot 0.5 give a
            // size delta of -40 and x = 10 - 20 = -10.
            x = paddingLeft - rt->pivot.x * (paddingLeft + paddingRight);
        } else {
            rt->anchorMin = rt->anchorMax = {0, 1};
            x = paddingLeft + rt->sizeDelta.x * rt->pivot.x;
        }
        float childWidth = expandWidth ? width - paddingLeft - paddingRight : rt->sizeDelta.x;
        float h = ChildHeight(*rt, childWidth);
        // Positions grow upward while y counts down, hence the minus; a pivot at the top (1) sits
        // exactly at -y.
        rt->anchoredPosition = {x, -y - h * (1 - rt->pivot.y)};
        y += h;
        ++placed;
    }
    float height = y + paddingBottom;
    if (fitHeight) self.sizeDelta.y = height;
    return height;
}

}  // namespace kh
