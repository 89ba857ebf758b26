/*
 * Rectangles are computed from anchors, pivots and sizes, scaled by the canvas, and arranged by
 * grid and vertical layouts; these tests compare them with values worked out by hand. The y axis
 * points up and the origin is the bottom-left corner of the screen. ScreenRect is read straight
 * after setting fields, while LaidOutRect is read after ui.Layout has run.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/VerticalLayout.h"

using namespace kh;
using kh::test::UiFixture;

namespace {

using Layout = UiFixture;

// The small tolerance absorbs float rounding from scaling and division.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.min.x, x0, 1e-3f);
    EXPECT_NEAR(r.min.y, y0, 1e-3f);
    EXPECT_NEAR(r.max.x, x1, 1e-3f);
    EXPECT_NEAR(r.max.y, y1, 1e-3f);
}

TEST_F(Layout, AnchorsPivotSizeAndPositionGiveTheScreenRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;  // on a 1920 x 1080 screen
    };
    // The pivot lands at the anchor plus the position. For the top-right case that is (1920 - 20,
    // 1080 - 10) = (1900, 1070), and the 300 by 80 box extends left and down from there. With
    // stretched anchors the size is added to the anchored span: 1920 - 100 = 1820 wide, centred,
    // which gives 50 to 1870.
    const std::vector<Case> cases = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {{860, 490}, {1060, 590}}},
        {"top-right corner, pivot at its own top-right", {1, 1}, {1, 1}, {1, 1}, {300, 80}, {-20, -10},
         {{1600, 990}, {1900, 1070}}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {10, 20}, {{10, 20}, {60, 80}}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {{50, 100}, {1870, 980}}},
        {"stretched across the top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {{0, 960}, {1920, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& o = world.CreateObject(c.name, &canvas.GetObject());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.anchoredPosition = c.position;
        // Taken without a Layout call, so the rectangle must follow from the fields alone.
        ExpectRect(rt.ScreenRect(), c.expected.min.x, c.expected.min.y, c.expected.max.x, c.expected.max.y);
    }
}

TEST_F(Layout, CanvasScalesByScreenHeightAndChildrenNestInTheirParents) {
    input.SetScreenSize(960, 540);  // half the reference: everything halves
    Image& panel = Box("Panel", 100, 100, 800, 400);
    Object& plain = world.CreateObject("Group", &panel.GetObject());  // no RectTransform: transparent
    // Offsets add up in canvas units before scaling: x is (100 + 10) * 0.5 = 55 and y is (100 +
    // 20) * 0.5 = 60. The plain group in between adds nothing.
    Image& inner = Box("Inner", 10, 20, 100, 50, &plain);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    ExpectRect(panel.GetObject().GetComponent<RectTransform>()->ScreenRect(), 50, 50, 450, 250);
    ExpectRect(inner.GetObject().GetComponent<RectTransform>()->ScreenRect(), 55, 60, 105, 85);
    ui.Layout(world);
    // The stored rectangle must agree with the one computed on demand above.
    ExpectRect(inner.GetObject().GetComponent<RectTransform>()->LaidOutRect(), 55, 60, 105, 85);
}

TEST_F(Layout, SetScreenPositionPutsThePivotUnderTheFinger) {
    input.SetScreenSize(1280, 720);
    Image& drag = Box("Drag", 0, 0, 90, 90, &Box("Panel", 300, 200, 600, 600).GetObject());
    auto* rt = drag.GetObject().GetComponent<RectTransform>();
    // Set before positioning, since the pivot is the point that gets placed under the finger.
    rt->pivot = {0.5f, 0.5f};
    rt->SetScreenPosition({640, 333});
    Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.Center().x, 640, 1e-3f);
    EXPECT_NEAR(r.Center().y, 333, 1e-3f);
    // 720 / 1080 scales 90 units to 60 pixels, so the edge is 30 from the centre: 29 is inside, 31
    // outside.
    EXPECT_TRUE(rt->ContainsScreenPoint({640 + 29, 333 - 29}));  // 90 units are 60 pixels here
    EXPECT_FALSE(rt->ContainsScreenPoint({640 + 31, 333}));
}

TEST_F(Layout, GridPlacesActiveChildrenInSiblingOrderAndKeepsTheAddButtonLast) {
    Image& grid = Box("Grid", 0, 0, 350, 1000);
    // Hung from the top-left corner with zero height, so that the height found at the end can come
    // from fitHeight alone.
    grid.GetObject().GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {350, 0}, {0, 1});
    auto& layout = grid.GetObject().AddComponent<GridLayout>();
    layout.cellSize = {100, 100};
    layout.spacing = {10, 20};
    layout.paddingLeft = 5;
    layout.paddingTop = 7;
    layout.fitHeight = true;
    Button& add = ButtonAt("Add", 0, 0, 1, 1, &grid.GetObject());
    Object* hidden = nullptr;
    for (int i = 0; i < 4; ++i) {
        Image& slot = Box("Slot" + std::to_string(i), 0, 0, 1, 1, &grid.GetObject());
        if (i == 1) hidden = &slot.GetObject();
    }
    // An inactive child takes no cell, so Slot2 moves up into the second column.
    hidden->SetActive(false);
    // Created before the slots, so without this move it would take the first cell.
    add.GetObject().SetAsLastSibling();
    ui.Layout(world);
    auto rectOf = [&](const char* name) { return world.FindByPath(std::string("Canvas/Grid/") + name)->GetComponent<RectTransform>()->LaidOutRect(); };
    // Three columns fit in 350; rows grow downward from the top edge (1080).
    ExpectRect(rectOf("Slot0"), 5, 973, 105, 1073);
    // One cell and one gap after the left padding: 5 + 100 + 10 = 115.
    ExpectRect(rectOf("Slot2"), 115, 973, 215, 1073);
    ExpectRect(rectOf("Slot3"), 225, 973, 325, 1073);
    // A fourth column would end at 435, beyond 350, so the fourth active child wraps. Its top is
    // 1080 - 7 - 100 - 20 = 953.
    ExpectRect(rectOf("Add"), 5, 853, 105, 953);
    // The container fits its two rows.
    EXPECT_FLOAT_EQ(grid.GetObject().GetComponent<RectTransform>()->sizeDelta.y, 7 + 100 + 20 + 100);
}

TEST_F(Layout, VerticalListStacksChildrenAndFitsItsHeight) {
    Image& list = Box("List", 100, 0, 600, 0);
    list.GetObject().GetComponent<RectTransform>()->Place({0, 1}, {100, -50}, {600, 0}, {0, 1});
    auto& layout = list.GetObject().AddComponent<VerticalLayout>();
    layout.spacing = 10;
    layout.paddingLeft = layout.paddingRight = 20;
    layout.paddingTop = 5;
    layout.paddingBottom = 5;
    layout.fitHeight = true;
    Image& a = Box("A", 0, 0, 1, 80, &list.GetObject());
    Image& b = Box("B", 0, 0, 1, 40, &list.GetObject());
    ui.Layout(world);
    // The width of 1 is replaced by the list's 600 less both paddings, while the child's own
    // height of 80 is kept.
    ExpectRect(a.GetObject().GetComponent<RectTransform>()->LaidOutRect(), 120, 1080 - 50 - 5 - 80, 680, 1080 - 55);
    // The list's top is 1030; below it come 5 of padding, A's 80 and a gap of 10, which puts B's
    // top at 935.
    ExpectRect(b.GetObject().GetComponent<RectTransform>()->LaidOutRect(), 120, 1080 - 50 - 95 - 40, 680, 1080 - 145);
    EXPECT_FLOAT_EQ(list.GetObject().GetComponent<RectTransform>()->sizeDelta.y, 5 + 80 + 10 + 40 + 5);
}

}  // namespace
