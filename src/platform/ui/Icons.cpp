/*
 * Draws the interface icons and hands them out as shared sprites. MakeShape describes each glyph
 * in a unit square, and Shape builds the whole set on first use and keeps it for the life of the
 * program. Get makes a sprite the first time an icon is asked for, giving it a callback that runs
 * PaintIcon on the stored glyph at whatever size is requested. PaintIcon works pixel by pixel,
 * laying the glyph over a round disc and writing RGBA bytes.
 */
#include "platform/ui/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/ui/IconShape.h"
#include "platform/ui/Sprite.h"

namespace kh {

namespace {

// In unit-square units: on a 64-pixel icon the glyph square is 38.4 pixels wide, so a line is
// about 3.8 pixels thick.
constexpr float kLine = 0.1f;        // the one stroke weight of the set
constexpr float kGlyphShare = 0.6f;  // the glyph's square on the disc's diameter

// A tray (an open box seen from the front) for the pick-up and lay-down arrows.
IconShape& Tray(IconShape& s) {
    // Returns the shape it was given, so the arrow can be chained on. The floor's upper edge lies
    // at y 0.83, and both arrows end above it to leave a gap.
    return s.Stroke({0.15f, 0.62f}, {0.15f, 0.88f}, kLine)
        .Stroke({0.15f, 0.88f}, {0.85f, 0.88f}, kLine)
        .Stroke({0.85f, 0.88f}, {0.85f, 0.62f}, kLine);
}

// A new icon needs a case here as well as its enum value; without one its glyph stays empty and
// just the disc is painted.
IconShape MakeShape(Icon icon) {
    IconShape s;
    switch (icon) {
        case Icon::Take:
            // The palm covers y 0.46 to 0.9 and the fingers start at 0.6, inside it, so they join
            // without a gap.
            s.Box({0.52f, 0.68f}, {0.24f, 0.22f}, 0.1f);
            // Four fingers, the middle two longest, and the thumb.
            for (Vec2 tip : {Vec2{0.34f, 0.24f}, Vec2{0.46f, 0.12f}, Vec2{0.58f, 0.12f}, Vec2{0.7f, 0.24f}})
                s.Stroke({tip.x, 0.6f}, tip, kLine);
            s.Stroke({0.32f, 0.72f}, {0.12f, 0.48f}, kLine);
            break;
        case Icon::Install:
            s.Stroke({0.22f, 0.88f}, {0.58f, 0.42f}, kLine * 1.1f)
                .Polygon({{0.4f, 0.22f}, {0.62f, 0.08f}, {0.92f, 0.4f}, {0.7f, 0.54f}});
            break;
        case Icon::Plant:
            s.Stroke({0.5f, 0.9f}, {0.5f, 0.4f}, kLine)
                .Polygon({{0.5f, 0.5f}, {0.22f, 0.42f}, {0.12f, 0.16f}, {0.4f, 0.24f}})
                .Polygon({{0.5f, 0.62f}, {0.78f, 0.52f}, {0.9f, 0.28f}, {0.62f, 0.36f}})
                .Stroke({0.2f, 0.92f}, {0.8f, 0.92f}, kLine);
            break;
        case Icon::Sit:
            // A chair from the front: its back, the seat, two legs.
            s.Box({0.5f, 0.3f}, {0.22f, 0.2f}, 0.06f)
                .Box({0.5f, 0.6f}, {0.32f, 0.07f}, 0.03f)
                .Stroke({0.26f, 0.64f}, {0.24f, 0.92f}, kLine)
                .Stroke({0.74f, 0.64f}, {0.76f, 0.92f}, kLine);
            break;
        case Icon::Use:
            s.Disc({0.5f, 0.5f}, 0.14f).Ring({0.5f, 0.5f}, 0.36f, kLine * 0.8f);
            break;
        case Icon::Door:
            // The knob is a hole, so the dark disc shows through the white door.
            s.Box({0.5f, 0.5f}, {0.26f, 0.42f}, 0.04f).Cut().Disc({0.64f, 0.54f}, 0.05f);
            break;
        case Icon::Sleep:
            // The second disc bites a crescent out of the first. Add() has to come before the
            // strokes, or they would be taken away instead of drawn.
            s.Disc({0.42f, 0.58f}, 0.32f).Cut().Disc({0.6f, 0.44f}, 0.28f).Add()
                .Stroke({0.62f, 0.1f}, {0.86f, 0.1f}, kLine * 0.7f)
                .Stroke({0.86f, 0.1f}, {0.62f, 0.34f}, kLine * 0.7f)
                .Stroke({0.62f, 0.34f}, {0.86f, 0.34f}, kLine * 0.7f);
            break;
        case Icon::Drink:
            s.Polygon({{0.24f, 0.3f}, {0.76f, 0.3f}, {0.68f, 0.92f}, {0.32f, 0.92f}})
                .Stroke({0.56f, 0.36f}, {0.7f, 0.06f}, kLine * 0.8f);
            break;
        case Icon::PickUp:
            Tray(s)
                .Stroke({0.5f, 0.74f}, {0.5f, 0.28f}, kLine)
                .Polygon({{0.5f, 0.06f}, {0.76f, 0.34f}, {0.24f, 0.34f}});
            break;
        case Icon::Chop:
            s.Stroke({0.3f, 0.92f}, {0.62f, 0.14f}, kLine)
                .Polygon({{0.46f, 0.12f}, {0.86f, 0.2f}, {0.94f, 0.58f}, {0.6f, 0.44f}});
            break;
        case Icon::LayDown:
            Tray(s)
                .Stroke({0.5f, 0.06f}, {0.5f, 0.5f}, kLine)
                .Polygon({{0.5f, 0.76f}, {0.76f, 0.48f}, {0.24f, 0.48f}});
            break;
        case Icon::Letter:
            // The flap is two cut lines, seen as gaps in the white envelope.
            s.Box({0.5f, 0.52f}, {0.42f, 0.3f}, 0.05f)
                .Cut()
                .Stroke({0.14f, 0.3f}, {0.5f, 0.58f}, kLine * 0.6f)
                .Stroke({0.5f, 0.58f}, {0.86f, 0.3f}, kLine * 0.6f);
            break;
        case Icon::Bag:
            // A tied sack: the body, the gathered neck, the two ends of the knot.
            s.Box({0.5f, 0.64f}, {0.32f, 0.28f}, 0.22f)
                .Polygon({{0.4f, 0.4f}, {0.6f, 0.4f}, {0.55f, 0.26f}, {0.45f, 0.26f}})
                .Stroke({0.5f, 0.26f}, {0.32f, 0.1f}, kLine)
                .Stroke({0.5f, 0.26f}, {0.68f, 0.1f}, kLine);
            break;
        case Icon::Paint:
            s.Stroke({0.84f, 0.12f}, {0.56f, 0.42f}, kLine)
                .Polygon({{0.5f, 0.34f}, {0.68f, 0.52f}, {0.36f, 0.86f}, {0.12f, 0.9f}, {0.16f, 0.66f}});
            break;
        case Icon::FitWheel:
            s.Ring({0.5f, 0.5f}, 0.36f, kLine * 1.4f).Disc({0.5f, 0.5f}, 0.09f);
            // Angles run clockwise from the top, since y points down: sine gives x and minus
            // cosine gives y. The spokes end at 0.32, within the ring's band, which starts at
            // 0.29.
            for (float a : {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}) {
                float r = a * kDeg2Rad;
                s.Stroke({0.5f, 0.5f}, {0.5f + 0.32f * std::sin(r), 0.5f - 0.32f * std::cos(r)}, kLine * 0.55f);
            }
            break;
        case Icon::PutBack:
            // The cut box reaches from x -0.12 to 0.52 and removes the ring's left half. The
            // strokes then carry on from the arc's two open ends, at y 0.3 and 0.82, so they must
            // follow Add().
            s.Ring({0.52f, 0.56f}, 0.26f, kLine)
                .Cut()
                .Box({0.2f, 0.56f}, {0.32f, 0.5f})
                .Add()
                .Stroke({0.52f, 0.3f}, {0.34f, 0.3f}, kLine)
                .Stroke({0.52f, 0.82f}, {0.2f, 0.82f}, kLine)
                .Polygon({{0.1f, 0.3f}, {0.36f, 0.1f}, {0.36f, 0.5f}});
            break;
        case Icon::Backpack:
            // The pocket is a smaller box put back inside a cut one, leaving a groove around it:
            // 0.05 at the sides, 0.06 above and 0.02 below.
            s.Box({0.5f, 0.58f}, {0.3f, 0.34f}, 0.12f)
                .Ring({0.5f, 0.24f}, 0.12f, kLine * 0.8f)
                .Cut()
                .Box({0.5f, 0.68f}, {0.17f, 0.12f}, 0.05f)
                .Add()
                .Box({0.5f, 0.7f}, {0.12f, 0.08f}, 0.03f);
            break;
        case Icon::Map:
            // The creases are cut at the x of the sheet's inner corners, 0.37 and 0.63, and stop
            // short of its edges so the sheet stays in one piece.
            s.Polygon({{0.1f, 0.22f}, {0.37f, 0.12f}, {0.63f, 0.22f}, {0.9f, 0.12f}, {0.9f, 0.8f}, {0.63f, 0.9f},
                       {0.37f, 0.8f}, {0.1f, 0.9f}})
                .Cut()
                .Stroke({0.37f, 0.22f}, {0.37f, 0.72f}, kLine * 0.4f)
                .Stroke({0.63f, 0.3f}, {0.63f, 0.8f}, kLine * 0.4f);
            break;
        case Icon::Settings:
            s.Disc({0.5f, 0.5f}, 0.3f);
            for (int i = 0; i < 8; ++i) {
                float r = float(i) * 45 * kDeg2Rad;
                Vec2 d{std::sin(r), -std::cos(r)};
                // Each tooth starts on the disc's rim and, with its round cap, reaches 0.38 +
                // 0.065 = 0.445 from the centre, inside the unit square.
                s.Stroke(Vec2{0.5f, 0.5f} + d * 0.3f, Vec2{0.5f, 0.5f} + d * 0.38f, kLine * 1.3f);
            }
            s.Cut().Disc({0.5f, 0.5f}, 0.13f);
            break;
        case Icon::Jump:
            s.Polygon({{0.5f, 0.12f}, {0.88f, 0.56f}, {0.66f, 0.56f}, {0.66f, 0.88f}, {0.34f, 0.88f}, {0.34f, 0.56f},
                       {0.12f, 0.56f}});
            break;
        case Icon::AddSlot:
            s.Stroke({0.5f, 0.18f}, {0.5f, 0.82f}, kLine * 1.2f).Stroke({0.18f, 0.5f}, {0.82f, 0.5f}, kLine * 1.2f);
            break;
        case Icon::Count: break;
    }
    return s;
}

// Clamping first keeps the cast from wrapping; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The glyph over the disc, each with its anti-aliased edge, composed per pixel.
std::vector<uint8_t> PaintIcon(const IconShape& glyph, int width, int height) {
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    // The shorter side sets the size, so the disc stays round and centred in a picture that is not
    // square. At 64 by 64 the glyph square starts 12.8 pixels in.
    const float size = float(std::min(width, height));
    const float glyphSize = size * kGlyphShare;
    const Vec2 centre{width * 0.5f, height * 0.5f};
    const Vec2 glyphOrigin = centre - Vec2{glyphSize, glyphSize} * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples are taken at pixel centres.
            Vec2 p{x + 0.5f, y + 0.5f};
            // For a radius of 32 pixels the coverage is 1 at distance 31.5, 0.5 at 32 and 0 at
            // 32.5, before the disc's own alpha scales it.
            float disc = std::clamp(size * 0.5f - (p - centre).Length() + 0.5f, 0.0f, 1.0f) * Icons::kDisc.a;
            Vec2 g = (p - glyphOrigin) * (1.0f / glyphSize);
            // Glyphs keep to their square; the ring of disc around it needs no distances.
            const bool inSquare = g.x > -0.02f && g.x < 1.02f && g.y > -0.02f && g.y < 1.02f;
            float ink = inSquare ? glyph.Coverage(g, glyphSize) : 0.0f;
            // The glyph goes over the disc: ink 0.5 on the full disc alpha 0.55 gives 0.5 + 0.55 *
            // 0.5 = 0.775.
            float a = ink + disc * (1 - ink);
            auto mix = [&](float glyphC, float discC) {
                // Dividing by `a` gives straight colour, not premultiplied. In that example red is
                // (0.5 + 0.05 * 0.55 * 0.5) / 0.775, about 0.66. A fully clear pixel skips the
                // division by zero.
                return a > 0 ? (glyphC * ink + discC * disc * (1 - ink)) / a : 0.0f;
            };
            size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
            px[i] = Byte(mix(Icons::kGlyph.r, Icons::kDisc.r));
            px[i + 1] = Byte(mix(Icons::kGlyph.g, Icons::kDisc.g));
            px[i + 2] = Byte(mix(Icons::kGlyph.b, Icons::kDisc.b));
            px[i + 3] = Byte(a);
        }
    return px;
}

}  // namespace

// The array is never changed after it is built, so returned references stay valid. A value outside
// the set, such as Icon::Count, gives the last icon.
const IconShape& Icons::Shape(Icon icon) {
    static const auto shapes = [] {
        std::array<IconShape, size_t(Icon::Count)> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = MakeShape(Icon(i));
        return all;
    }();
    return shapes[std::min(size_t(icon), shapes.size() - 1)];
}

std::shared_ptr<const Sprite> Icons::Get(Icon icon) {
    static std::array<std::shared_ptr<const Sprite>, size_t(Icon::Count)> made;
    const size_t i = std::min(size_t(icon), made.size() - 1);
    if (!made[i]) {
        // Points into the static array in Shape, so the callback can outlive this call.
        const IconShape* glyph = &Shape(Icon(i));
        // The name carries the enum's number, so reordering Icon renames the sprites.
        made[i] = Sprite::Painted("Icon" + std::to_string(i), kPaintSize, kPaintSize,
                                  [glyph](int w, int h) { return PaintIcon(*glyph, w, h); });
    }
    return made[i];
}

}  // namespace kh
