/*
 * BuildDrawList flattens the visible canvases into one ordered list of items, each with its
 * rectangle, colour, clip and scale, and these tests read that list back. Order, button tinting
 * and scroll clipping are checked on small scenes. The last test counts heap allocations through a
 * replaced global operator new, so the counter covers the whole program and not just the interface
 * code.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStyle.h"

// Counts every allocation of this test program, so a test can check that a frame's
// interface work allocates nothing once warm.
namespace {
// Atomic because any thread may allocate, and constant-initialised, so it is ready before other
// static initialisers start allocating.
std::atomic<long> allocations{0};
}  // namespace
// The default array and nothrow forms of new forward here, so they are counted too. Over-aligned
// allocations go through a different operator and are not.
void* operator new(size_t n) {
    ++allocations;
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The compiler cannot see that operator new above is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
// Compilers may call this sized form when they know the object's size. It has to release with free
// as well, since the memory came from malloc.
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace kh;
using kh::test::UiFixture;

namespace {

using DrawList = UiFixture;

// An item without an image is taken to be a text, so a button's caption appears under its own
// object's name, "Text".
std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const UiDrawItem& i : items)
        out.push_back(i.image ? i.image->GetObject().Name() : i.text->GetObject().Name());
    return out;
}

TEST_F(DrawList, CanvasesBySortingOrderThenTreeOrderWithoutHiddenGraphics) {
    Canvas& hud = UiBuilder::CreateCanvas(world, "Hud", -1);
    Box("HudBack", 0, 0, 10, 10, &hud.GetObject());
    Button& b = UiBuilder::CreateButton(canvas.GetObject(), "Buy", "КУПИТЬ");
    Box("Hidden", 0, 0, 10, 10).SetEnabled(false);
    Box("Off", 0, 0, 10, 10).GetObject().SetActive(false);
    Canvas& map = UiBuilder::CreateCanvas(world, "Map", 3);
    Box("MapView", 0, 0, 10, 10, &map.GetObject()).renderTexture = "MapCamera";
    Canvas& closed = UiBuilder::CreateCanvas(world, "Closed", 9);
    closed.drawn = false;
    Box("ClosedPanel", 0, 0, 10, 10, &closed.GetObject());

    std::vector<UiDrawItem> items;
    ui.BuildDrawList(world, items);
    // HudBack leads because its canvas has order -1, although it was built after the fixture's
    // canvas. Buy gives two items, its image and then the caption child.
    EXPECT_EQ(Names(items), (std::vector<std::string>{"HudBack", "Buy", "Text", "MapView"}));
    EXPECT_EQ(items[1].color, UiStyle::kButton);
    EXPECT_FLOAT_EQ(items[1].scale, 1);

    // A pressed button is darkened and sinks a little, a locked one is also faded; its
    // caption is not touched.
    const Rect rest = items[1].rect;
    input.PointerDown(0, UiSystem::ScreenCenter(b));
    Frame();
    ui.BuildDrawList(world, items);
    EXPECT_LT(items[1].color.r, UiStyle::kButton.r);
    EXPECT_EQ(items[1].color.a, UiStyle::kButton.a);
    EXPECT_LT(items[1].rect.Width(), rest.Width());
    // The rectangle shrinks about its centre, so the button does not shift sideways while pressed.
    EXPECT_EQ(items[1].rect.Center(), rest.Center());
    EXPECT_EQ(items[2].color, UiStyle::kLightCaption);
    // No frame runs between this change and the next list, so the fade has to come from building
    // the list itself.
    b.interactable = false;
    ui.BuildDrawList(world, items);
    EXPECT_LT(items[1].color.a, 1);
}

TEST_F(DrawList, ScrollContentCarriesTheViewportClip) {
    input.SetScreenSize(960, 540);
    Image& holder = Box("Holder", 100, 100, 400, 300);
    ScrollView& scroll = UiBuilder::CreateScrollView(holder.GetObject(), "Scroll");
    Box("Row", 0, 0, 0, 100, &scroll.content->GetObject());
    std::vector<UiDrawItem> items;
    ui.BuildDrawList(world, items);
    ASSERT_EQ(Names(items), (std::vector<std::string>{"Holder", "Scroll", "Row"}));
    EXPECT_EQ(items[0].clip, (Rect{{0, 0}, {960, 540}}));
    // At half scale the 400 by 300 holder at (100, 100) covers (50, 50) to (250, 200), and the row
    // inherits that as its clip.
    EXPECT_EQ(items[2].clip, (Rect{{50, 50}, {250, 200}}));
    EXPECT_FLOAT_EQ(items[2].scale, 0.5f);
}

TEST_F(DrawList, AWarmFrameAllocatesNothingWithPaintedIconsAndOutlinedLabels) {
    Button& b = ButtonAt("Jump", 100, 100, 180, 180);
    b.GetObject().GetComponent<Image>()->sprite = Icons::Get(Icon::Jump);
    Text& label = UiBuilder::CreateText(canvas.GetObject(), "Caption", "ПОДБОР");
    UiStyle::OutlineOverWorld(label);
    std::vector<UiDrawItem> items;
    Frame();
    ui.BuildDrawList(world, items);  // paints the icon at its size once
    // Taken after one full frame and list, when the icon is painted and items has its capacity.
    // Nothing but the measured calls may run before the comparison.
    const long before = allocations;
    for (int i = 0; i < 10; ++i) {
        Frame();
        ui.BuildDrawList(world, items);
    }
    EXPECT_EQ(allocations - before, 0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sprite->Width(), 192) << "painted at its drawn size, rounded up to a step";
}

}  // namespace
