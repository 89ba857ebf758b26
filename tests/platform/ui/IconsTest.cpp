/*
 * Icons are built from signed distance shapes, painted into sprites at the size they are drawn,
 * and collected into two sets. The tests follow that path: distances and edge coverage first, then
 * when and how often a sprite is painted, then the finished pictures. The pictures are judged by
 * counting pixels rather than against stored images, so a redrawn icon passes as long as it stays
 * visible, smooth and unlike the others.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IconShape.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ItemIcons.h"
#include "platform/ui/Sprite.h"

using namespace kh;

namespace {

TEST(IconShapes, DistanceIsNegativeInsideAndCutsTakeAway) {
    struct Case {
        const char* what;
        IconShape shape;
        Vec2 point;
        float distance;
    };
    // Distances are in units of the picture's side. For the rounded box, the corner circle is
    // centred at (0.7, 0.7), so (0.8, 0.8) is 0.1414 - 0.1 = 0.0414 outside. A cut takes the
    // larger of the shape's distance and the negated cut: max(-0.4, 0.1) = 0.1. Adding again takes
    // the smaller: min(0.2, -0.05) = -0.05.
    const Case cases[] = {
        {"disc centre", IconShape().Disc({0.5f, 0.5f}, 0.25f), {0.5f, 0.5f}, -0.25f},
        {"outside a disc", IconShape().Disc({0.5f, 0.5f}, 0.25f), {0.5f, 0.95f}, 0.2f},
        {"inside a ring's band", IconShape().Ring({0.5f, 0.5f}, 0.3f, 0.1f), {0.8f, 0.5f}, -0.05f},
        {"a ring's hole", IconShape().Ring({0.5f, 0.5f}, 0.3f, 0.1f), {0.5f, 0.5f}, 0.25f},
        {"beside a stroke", IconShape().Stroke({0.2f, 0.5f}, {0.8f, 0.5f}, 0.1f), {0.5f, 0.7f}, 0.15f},
        {"past a stroke's round cap", IconShape().Stroke({0.2f, 0.5f}, {0.8f, 0.5f}, 0.1f), {0.9f, 0.5f}, 0.05f},
        {"a rounded box's corner", IconShape().Box({0.5f, 0.5f}, {0.3f, 0.3f}, 0.1f), {0.8f, 0.8f}, 0.0414f},
        {"a box's middle", IconShape().Box({0.5f, 0.5f}, {0.3f, 0.2f}), {0.5f, 0.5f}, -0.2f},
        {"inside a polygon", IconShape().Polygon({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}), {0.5f, 0.3f}, -0.2f},
        {"outside a polygon", IconShape().Polygon({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}}), {0.5f, 0.0f}, 0.1f},
        {"a hole cut in a disc", IconShape().Disc({0.5f, 0.5f}, 0.4f).Cut().Disc({0.5f, 0.5f}, 0.1f), {0.5f, 0.5f},
         0.1f},
        {"added again after a cut", IconShape().Disc({0.5f, 0.5f}, 0.4f).Cut().Disc({0.5f, 0.5f}, 0.2f).Add().Disc(
                                        {0.5f, 0.5f}, 0.05f),
         {0.5f, 0.5f}, -0.05f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.shape.Distance(c.point), c.distance, 1e-3f) << c.what;
    // One pixel of soft edge whatever the size: full inside, none outside, half on the line.
    IconShape disc = IconShape().Disc({0.5f, 0.5f}, 0.25f);
    // At 100 pixels a side the centre is 25 pixels inside the edge, and (0.5, 0.9) is 15 pixels
    // outside. (0.5, 0.75) lies exactly on the line.
    EXPECT_FLOAT_EQ(disc.Coverage({0.5f, 0.5f}, 100), 1);
    EXPECT_FLOAT_EQ(disc.Coverage({0.5f, 0.9f}, 100), 0);
    EXPECT_NEAR(disc.Coverage({0.5f, 0.75f}, 100), 0.5f, 1e-3f);
}

TEST(PaintedSprites, ArePaintedOnFirstUseAndAgainAtTheDrawnSizeInSteps) {
    int paintings = 0;
    // The painter returns four bytes for each pixel, and the counter shows how often it is really
    // run.
    auto sprite = Sprite::Painted("Test", 16, 16, [&paintings](int w, int h) {
        ++paintings;
        return std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 255);
    });
    EXPECT_EQ(paintings, 0) << "nothing is painted until something looks at the pixels";
    EXPECT_EQ(sprite->Width(), 16);
    EXPECT_FLOAT_EQ(sprite->PixelAt(3, 3).a, 1);
    EXPECT_EQ(sprite->Pixels().size(), 16u * 16u * 4u);
    // Two reads of the pixels, one painting: the result is kept.
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(&sprite->AtSize(15.2f, 16), sprite.get()) << "within the first step: the first painting";
    // This reference is read again after another size has been painted, so AtSize must keep
    // earlier sizes alive and in place.
    const Sprite& big = sprite->AtSize(150, 150);
    EXPECT_EQ(big.Width(), 160);
    EXPECT_EQ(big.Height(), 160);
    EXPECT_EQ(&sprite->AtSize(155, 158), &big) << "a pulse inside one step repaints nothing";
    EXPECT_EQ(paintings, 2);
    // Width and height are rounded up separately: 40 is already on a step, 20 goes up to 24.
    const Sprite& wide = sprite->AtSize(40, 20);
    EXPECT_EQ(wide.Width(), 40);
    EXPECT_EQ(wide.Height(), 24);
    EXPECT_NE(wide.Id(), big.Id());
    // A picture that is not painted is drawn as it is.
    auto solid = Sprite::Solid("Plain", Color::White());
    EXPECT_EQ(&solid->AtSize(300, 300), solid.get());
    // A painter that returns the wrong number of bytes gives a transparent picture.
    auto broken = Sprite::Painted("Broken", 8, 8, [](int, int) { return std::vector<uint8_t>(5, 255); });
    // The painter gave 5 bytes where 256 were due. The sprite still holds a full-size buffer, so
    // code that indexes by width and height stays within it.
    EXPECT_EQ(broken->Pixels().size(), 8u * 8u * 4u);
    EXPECT_FLOAT_EQ(broken->PixelAt(4, 4).a, 0);
}

TEST(IconSet, EveryIconIsAWhiteGlyphOnATranslucentDiscAndNoTwoAlike) {
    // Whole pixel buffers are the keys, so inserting an exact duplicate fails and reveals two
    // equal icons.
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < int(Icon::Count); ++i) {
        SCOPED_TRACE("icon " + std::to_string(i));
        const Sprite& s = Icons::Get(Icon(i))->AtSize(96, 96);
        ASSERT_EQ(s.Width(), 96);
        EXPECT_EQ(Icons::Get(Icon(i)), Icons::Get(Icon(i))) << "made once";
        EXPECT_FLOAT_EQ(s.PixelAt(0, 0).a, 0) << "the corners lie outside the disc";
        int ink = 0, soft = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                Color c = s.PixelAt(x, y);
                // Nearly opaque and bright is taken as solid glyph; the next line counts the
                // partly transparent pixels found along its edges.
                if (c.a > 0.99f && c.r > 0.99f) ++ink;
                if (c.a > 0.6f && c.a < 0.99f) ++soft;
            }
        EXPECT_GT(ink, 150) << "a glyph you can see";
        EXPECT_GT(soft, 40) << "edges are anti-aliased, not stepped";
        Color disc = s.PixelAt(48, 6);  // inside the disc, above the glyph's square
        EXPECT_NEAR(disc.a, Icons::kDisc.a, 0.02f);
        EXPECT_LT(disc.r, 0.2f);
        EXPECT_TRUE(seen.insert(s.Pixels()).second) << "the same picture as another icon";
    }
}

// Every item picture: its own drawing (told apart by shape alone, all painted in one
// colour), in view on its tile, with soft edges and the item's colour where it was asked for.
TEST(ItemIconSet, EveryItemHasItsOwnSmoothDrawingOnTheTile) {
    constexpr Color kTile{0.24f, 0.26f, 0.3f, 1}, kBody{0.2f, 0.75f, 0.35f, 1};
    constexpr int kSize = 96;
    // Alpha is left out, and the tolerance of 0.01 is wider than the rounding to 8-bit channels,
    // so a plain tile pixel still matches.
    auto isTile = [&](Color c) {
        return std::abs(c.r - kTile.r) < 0.01f && std::abs(c.g - kTile.g) < 0.01f &&
               std::abs(c.b - kTile.b) < 0.01f;
    };
    std::set<std::vector<bool>> shapes;
    for (int i = 0; i < int(ItemIcon::Count); ++i) {
        SCOPED_TRACE("item icon " + std::to_string(i));
        // The same name and colours for each item, so that a difference between two pictures has
        // to come from the drawing.
        auto sprite = ItemIcons::Make("Test", ItemIcon(i), kBody, kTile);
        const Sprite& s = sprite->AtSize(kSize, kSize);
        ASSERT_EQ(s.Width(), kSize);
        EXPECT_LT(s.PixelAt(0, 0).a, 0.5f) << "the tile's corners are rounded off";
        EXPECT_TRUE(isTile(s.PixelAt(kSize / 2, 2))) << "a margin of plain tile round the drawing";
        std::vector<bool> drawn(size_t(kSize) * kSize);
        int ink = 0, body = 0;
        std::set<std::array<uint8_t, 4>> colours;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Color c = s.PixelAt(x, y);
                // Tile-coloured pixels and the see-through ones at the rounded corners both count
                // as empty. The resulting mask holds the silhouette without its colours.
                drawn[size_t(y) * kSize + size_t(x)] = !isTile(c) && c.a > 0.99f;
                ink += drawn[size_t(y) * kSize + size_t(x)];
                if (std::abs(c.r - kBody.r) < 0.02f && std::abs(c.g - kBody.g) < 0.02f &&
                    std::abs(c.b - kBody.b) < 0.02f)
                    ++body;
                const uint8_t* px = &s.Pixels()[(size_t(y) * kSize + size_t(x)) * 4];
                colours.insert({px[0], px[1], px[2], px[3]});
            }
        // An eighth of 96 * 96 is 1152 pixels.
        EXPECT_GT(ink, kSize * kSize / 8) << "a drawing that fills a good part of its slot";
        EXPECT_GT(body, 40) << "the body in the colour the item gives";
        // A stepped mask has one colour per piece; soft edges blend them.
        EXPECT_GT(colours.size(), 40u) << "edges are anti-aliased, not stepped";
        // Compares silhouettes, so two items that differ just in inner colours would count as the
        // same drawing.
        EXPECT_TRUE(shapes.insert(drawn).second) << "the same drawing as another item";
    }
}

}  // namespace
