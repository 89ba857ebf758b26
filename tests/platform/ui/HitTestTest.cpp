/*
 * A raycast returns the objects under a screen point with the topmost first, and these tests fix
 * what counts as being hit and in which order. The scenes are overlapping boxes, stacked canvases
 * and a scroll view whose viewport cuts off its content. RaycastAll is called directly or through
 * the fixture's HitNames, with no simulated finger involved.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

using namespace kh;
using kh::test::UiFixture;

namespace {

using HitTest = UiFixture;

// Back panel (0..1000), a front panel overlapping it (500..1500) with a child icon,
// and a caption label over everything; each case changes one thing and probes (700, 500).
TEST_F(HitTest, RaycastListsElementsUnderThePointTopmostFirst) {
    struct Case {
        const char* name;
        std::function<void(World&)> change;
        std::vector<std::string> expected;
    };
    auto find = [](World& w, const char* path) { return w.FindByPath(path); };
    // The undisturbed order is Icon, Front, Back: a child lies over its parent, and a later
    // sibling over an earlier one together with its children. That is why moving Back to the end
    // puts it ahead of Icon as well.
    const std::vector<Case> cases = {
        {"overlap: later sibling and its children on top", [](World&) {}, {"Icon", "Front", "Back"}},
        {"inactive object and its children are skipped",
         [&](World& w) { find(w, "Canvas/Front")->SetActive(false); }, {"Back"}},
        {"disabled image is skipped, its child still hits",
         [&](World& w) { find(w, "Canvas/Front")->GetComponent<Image>()->SetEnabled(false); }, {"Icon", "Back"}},
        {"raycastTarget off lets presses through",
         [&](World& w) { find(w, "Canvas/Front/Icon")->GetComponent<Image>()->raycastTarget = false; },
         {"Front", "Back"}},
        {"a label is hit only when asked to be",
         [&](World& w) { find(w, "Canvas/Label")->GetComponent<Text>()->raycastTarget = true; },
         {"Label", "Icon", "Front", "Back"}},
        {"reordering siblings changes what is on top",
         [&](World& w) { find(w, "Canvas/Back")->SetAsLastSibling(); }, {"Back", "Icon", "Front"}},
        {"transparent colour still catches presses",
         [&](World& w) { find(w, "Canvas/Front")->GetComponent<Image>()->color.a = 0; }, {"Icon", "Front", "Back"}},
        {"a canvas that is not drawn is not hit", [](World& w) { w.FindByPath("Canvas")->GetComponent<Canvas>()->drawn = false; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so a change made by one cannot leak into the next. This ui
        // also hides the fixture's member of the same name.
        World w;
        w.AddSystem<InputSystem>();
        auto& ui = w.AddSystem<UiSystem>();
        Object& cv = UiBuilder::CreateCanvas(w, "Canvas").GetObject();
        auto box = [&](Object& parent, const char* name, float x, float y, float s) {
            Image& i = UiBuilder::CreateImage(parent, name, Color::White());
            i.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {x, y}, {s, s}, {0, 0});
            return &i.GetObject();
        };
        box(cv, "Back", 0, 0, 1000);
        Object* front = box(cv, "Front", 500, 0, 1000);
        // Positions are relative to the parent: Front starts at x 500, so the icon covers x 600 to
        // 800 and y 400 to 600, around the probed point.
        box(*front, "Icon", 100, 400, 200);
        // Created last and therefore on top, yet absent from most expected lists, because a text
        // ignores presses until its raycastTarget is switched on.
        UiBuilder::CreateText(cv, "Label", "x");
        c.change(w);
        std::vector<std::string> names;
        // Neither a frame nor a Layout call comes between the change and this raycast, so the
        // answer has to reflect the change at once.
        for (Object* o : ui.RaycastAll({700, 500})) names.push_back(o->Name());
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTopAndCanvasFilterWorks) {
    Canvas& overlay = UiBuilder::CreateCanvas(world, "Overlay", 5);
    Box("Base", 0, 0, 500, 500);
    Box("Popup", 0, 0, 500, 500, &overlay.GetObject());
    // Overlay was created later too; give the base canvas the higher order to prove order wins.
    EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"Popup", "Base"}));
    canvas.sortingOrder = 10;
    EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"Base", "Popup"}));
    // The second argument limits the search to one canvas; Base is on top here but is left out.
    EXPECT_EQ(HitNames({10, 10}, &overlay), (std::vector<std::string>{"Popup"}));
}

TEST_F(HitTest, ScrollViewportClipsHitsOfItsContent) {
    Image& holder = Box("Holder", 100, 100, 400, 300);
    ScrollView& scroll = UiBuilder::CreateScrollView(holder.GetObject(), "Scroll");
    // The rows are given zero width, yet are hit at x 200, since the content's layout stretches
    // them. Heights are kept, so Row0 covers y 300 to 400 and Row2 covers 100 to 200.
    for (int i = 0; i < 6; ++i) Box("Row" + std::to_string(i), 0, 0, 0, 100, &scroll.content->GetObject());
    // Rows stack from the top of the viewport (y 400) downward; rows 3.. lie below it.
    EXPECT_EQ(HitNames({200, 350}).front(), "Row0");
    EXPECT_EQ(HitNames({200, 150}), (std::vector<std::string>{"Row2", "Scroll", "Holder"}));
    EXPECT_TRUE(HitNames({200, 50}).empty());  // Row3 lies there, outside the viewport
    scroll.ScrollBy(300);  // three rows up
    // Scrolling moves the content, so the rows are laid out again before the next probe.
    ui.Layout(world);
    EXPECT_EQ(HitNames({200, 350}).front(), "Row3");
    scroll.ScrollBy(10000);  // clamped at the end of the content
    ui.Layout(world);
    // Six rows of 100 in a viewport of 300 leave 600 - 300 = 300 to scroll, so the extra 10000
    // changes nothing. The normalized position counts down and is 0 at the bottom end.
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.y, 300);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);
}

}  // namespace
