/*
 * Draws item pictures as coloured layers on a rounded tile. Draw turns an item kind and its main
 * colour into a back-to-front list of shapes in a unit square. Paint measures each pixel against
 * those shapes, lays one outline around all of them together and then blends the layers over it in
 * list order. Make wraps this in a sprite whose callback can paint the same item at any requested
 * size. A layer's place in the list therefore decides what hides what, while gaps between pieces
 * can be filled by the outline.
 */
#include "platform/ui/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/IconShape.h"
#include "platform/ui/Sprite.h"

namespace kh {

namespace {

// One coloured piece of a drawing; later pieces paint over earlier ones.
struct Layer {
    IconShape shape;
    // Its alpha scales the layer's coverage, so a translucent colour lets the layers below show.
    Color colour;
};
using Drawing = std::vector<Layer>;

// In a drawing 100 pixels wide this is 3.5 pixels. It also fills gaps between pieces narrower than
// twice this width, 0.07.
constexpr float kOutlineWidth = 0.035f;  // in the drawing's square, the same for every item

constexpr Color kWhite{0.96f, 0.96f, 0.94f, 1};
constexpr Color kWood{0.52f, 0.35f, 0.22f, 1};
constexpr Color kLeaf{0.3f, 0.64f, 0.24f, 1};
constexpr Color kStem{0.42f, 0.28f, 0.15f, 1};
constexpr Color kSteel{0.76f, 0.78f, 0.8f, 1};
constexpr Color kBrass{0.9f, 0.74f, 0.3f, 1};
// Meant for painting last over a body: at alpha 0.45 a channel of 0.2 becomes 0.45 + 0.2 * 0.55 =
// 0.56.
constexpr Color kShine{1, 1, 1, 0.45f};

// A `k` below 1 darkens and above 1 lightens, each channel capped on its own: 0.8 * 1.4 gives 1.
// Black stays black at any `k`, and the result is always opaque, whatever alpha `c` had.
Color Shade(Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1};
}

// Grain lines along a board lying between x0 and x1 at height y.
void Grain(IconShape& s, float x0, float x1, float y, float halfHeight) {
    // The end offsets are fixed lengths, not shares of the board. For a board from 0.06 to 0.9 the
    // upper line runs from 0.12 to 0.7 and the lower from 0.28 to 0.84, so the two are staggered.
    s.Stroke({x0 + 0.06f, y - halfHeight * 0.35f}, {x1 - 0.2f, y - halfHeight * 0.35f}, 0.02f)
        .Stroke({x0 + 0.22f, y + halfHeight * 0.4f}, {x1 - 0.06f, y + halfHeight * 0.4f}, 0.02f);
}

// `c` is the item's main colour; parts with fixed colours look the same for any item of the kind.
// Shapes within one layer merge without seams, so a visible edge between pieces needs a separate
// layer.
Drawing Draw(ItemIcon kind, Color c) {
    Drawing d;
    // The returned reference points into the vector and may dangle once another layer is pushed,
    // so finish one layer's chain before starting the next.
    auto layer = [&d](Color colour) -> IconShape& {
        d.push_back({IconShape(), colour});
        return d.back().shape;
    };
    switch (kind) {
        case ItemIcon::Bread:
            // A loaf from the side: the domed crust, a paler base and three scores.
            layer(c).Box({0.5f, 0.62f}, {0.44f, 0.2f}, 0.16f).Box({0.5f, 0.5f}, {0.36f, 0.24f}, 0.24f);
            // The base is the crust colour darkened, laid over the crust's lowest part, y 0.7 to
            // 0.82. Its corner radius equals its half height, so the ends are fully round.
            layer(Shade(c, 0.78f)).Box({0.5f, 0.76f}, {0.42f, 0.06f}, 0.06f);
            layer(Shade(c, 1.4f))
                .Stroke({0.28f, 0.42f}, {0.36f, 0.58f}, 0.05f)
                .Stroke({0.46f, 0.36f}, {0.54f, 0.56f}, 0.05f)
                .Stroke({0.64f, 0.4f}, {0.72f, 0.58f}, 0.05f);
            break;
        case ItemIcon::Sausage:
            // One thick stroke makes the whole body, its round caps forming the ends.
            layer(c).Stroke({0.24f, 0.76f}, {0.74f, 0.26f}, 0.28f);
            layer(Shade(c, 1.45f)).Stroke({0.3f, 0.6f}, {0.58f, 0.32f}, 0.05f);
            // The tip continues the body's axis after a gap of about 0.01, which the outline
            // fills.
            layer(Color{0.9f, 0.85f, 0.7f, 1}).Stroke({0.86f, 0.14f}, {0.94f, 0.06f}, 0.04f);
            break;
        case ItemIcon::Bottle: {
            const Color glass = Color::Lerp(c, kWhite, 0.35f);
            layer(glass)
                .Box({0.5f, 0.64f}, {0.2f, 0.3f}, 0.08f)
                .Polygon({{0.3f, 0.38f}, {0.7f, 0.38f}, {0.58f, 0.22f}, {0.42f, 0.22f}})
                .Box({0.5f, 0.18f}, {0.08f, 0.08f});
            layer(Shade(c, 0.6f)).Box({0.5f, 0.1f}, {0.1f, 0.05f}, 0.02f);
            // The label has the same half width as the glass, 0.2, so it runs from edge to edge.
            // The shine comes after it and crosses both.
            layer(c).Box({0.5f, 0.64f}, {0.2f, 0.11f});
            layer(kShine).Stroke({0.38f, 0.42f}, {0.38f, 0.86f}, 0.05f);
            break;
        }
        case ItemIcon::Can:
            layer(c).Box({0.5f, 0.52f}, {0.24f, 0.36f}, 0.05f);
            // The rims are 0.02 narrower than the body on each side and straddle its top and
            // bottom edges.
            layer(kSteel).Box({0.5f, 0.17f}, {0.22f, 0.04f}, 0.03f).Box({0.5f, 0.87f}, {0.22f, 0.04f}, 0.03f);
            layer(Color{1, 0.86f, 0.2f, 1})
                .Polygon({{0.56f, 0.26f},
                          {0.38f, 0.56f},
                          {0.5f, 0.56f},
                          {0.44f, 0.8f},
                          {0.64f, 0.46f},
                          {0.52f, 0.46f},
                          {0.6f, 0.26f}});
            break;
        case ItemIcon::FirstAidKit:
            // A white case with its handle and the cross in the item's colour.
            layer(Shade(kSteel, 0.7f))
                .Ring({0.5f, 0.32f}, 0.12f, 0.06f)
                .Cut()
                .Box({0.5f, 0.46f}, {0.2f, 0.14f});
            // The handle's ring is centred at y 0.32, also the case's top edge. Its lower half has
            // been cut away, so an arch is left standing on the case.
            layer(kWhite).Box({0.5f, 0.6f}, {0.4f, 0.28f}, 0.08f);
            // Both bars share one layer and merge into a single cross.
            layer(c).Box({0.5f, 0.6f}, {0.2f, 0.07f}).Box({0.5f, 0.6f}, {0.07f, 0.2f});
            break;
        case ItemIcon::Apple:
            layer(c)
                .Disc({0.37f, 0.58f}, 0.27f)
                .Disc({0.63f, 0.58f}, 0.27f)
                .Disc({0.5f, 0.68f}, 0.24f)
                .Cut()
                .Disc({0.5f, 0.27f}, 0.07f);
            // The stem is a new shape and starts in add mode; the notch cut from the fruit has no
            // effect on it.
            layer(kStem).Stroke({0.5f, 0.36f}, {0.55f, 0.14f}, 0.05f);
            layer(kLeaf).Polygon({{0.56f, 0.22f}, {0.7f, 0.1f}, {0.86f, 0.13f}, {0.72f, 0.26f}});
            layer(kShine).Disc({0.32f, 0.5f}, 0.06f);
            break;
        case ItemIcon::SeedBag:
            // A paper packet: the crimped top, a window with seeds.
            layer(c).Box({0.5f, 0.56f}, {0.3f, 0.36f}, 0.04f);
            layer(Shade(c, 0.72f)).Box({0.5f, 0.24f}, {0.3f, 0.05f}, 0.02f);
            // The window and the seeds keep fixed colours, so the packet alone follows `c`.
            layer(Color{0.98f, 0.95f, 0.86f, 1}).Disc({0.5f, 0.6f}, 0.17f);
            layer(Color{0.45f, 0.3f, 0.18f, 1})
                .Disc({0.43f, 0.56f}, 0.04f)
                .Disc({0.57f, 0.57f}, 0.04f)
                .Disc({0.49f, 0.68f}, 0.04f);
            break;
        case ItemIcon::Radish:
            layer(kLeaf)
                .Stroke({0.5f, 0.4f}, {0.32f, 0.12f}, 0.11f)
                .Stroke({0.5f, 0.4f}, {0.5f, 0.06f}, 0.11f)
                .Stroke({0.5f, 0.4f}, {0.68f, 0.12f}, 0.11f);
            layer(Color{0.96f, 0.92f, 0.9f, 1}).Polygon({{0.42f, 0.74f}, {0.58f, 0.74f}, {0.5f, 0.95f}});
            // Painted after the leaves and the root tip to hide where they join: the leaves meet
            // at y 0.4, below the disc's top at 0.37.
            layer(c).Disc({0.5f, 0.6f}, 0.23f);
            layer(kShine).Disc({0.42f, 0.52f}, 0.05f);
            break;
        case ItemIcon::Carrot:
            layer(kLeaf)
                .Stroke({0.72f, 0.28f}, {0.86f, 0.06f}, 0.07f)
                .Stroke({0.74f, 0.3f}, {0.95f, 0.2f}, 0.07f)
                .Stroke({0.7f, 0.26f}, {0.66f, 0.05f}, 0.07f);
            // The disc is centred on the middle of the triangle's wide edge, which rounds the
            // carrot's thick end.
            layer(c).Disc({0.68f, 0.34f}, 0.15f).Polygon({{0.56f, 0.22f}, {0.8f, 0.46f}, {0.16f, 0.9f}});
            layer(Shade(c, 0.72f))
                .Stroke({0.48f, 0.44f}, {0.56f, 0.52f}, 0.025f)
                .Stroke({0.34f, 0.62f}, {0.42f, 0.7f}, 0.025f);
            break;
        case ItemIcon::Potato:
            // The disc sits off the box's centre and bulges past its top and left edges, which
            // makes the outline lopsided.
            layer(c).Box({0.52f, 0.56f}, {0.38f, 0.26f}, 0.24f).Disc({0.36f, 0.5f}, 0.24f);
            layer(Shade(c, 0.68f))
                .Disc({0.34f, 0.46f}, 0.03f)
                .Disc({0.6f, 0.62f}, 0.03f)
                .Disc({0.7f, 0.44f}, 0.03f);
            layer(kShine).Disc({0.3f, 0.58f}, 0.05f);
            break;
        case ItemIcon::Tomato:
            // A corner radius of 0.3 on a half height of 0.32 leaves straight sides just 0.04
            // long, so the box reads as a flattened ball.
            layer(c).Box({0.5f, 0.6f}, {0.4f, 0.32f}, 0.3f);
            layer(kLeaf).Polygon({{0.5f, 0.18f},
                                  {0.56f, 0.29f},
                                  {0.72f, 0.26f},
                                  {0.61f, 0.35f},
                                  {0.66f, 0.44f},
                                  {0.5f, 0.37f},
                                  {0.34f, 0.44f},
                                  {0.39f, 0.35f},
                                  {0.28f, 0.26f},
                                  {0.44f, 0.29f}});
            layer(kShine).Disc({0.3f, 0.56f}, 0.06f);
            break;
        case ItemIcon::Planks:
            // Three boards stacked a little askew, with their grain.
            for (int i = 0; i < 3; ++i) {
                // The boards lie at y 0.3, 0.5 and 0.7, with x 0.48, 0.54 and 0.48. Each is 0.16
                // high, so the gaps of 0.04 between them take the outline's colour.
                const float y = 0.3f + 0.2f * float(i), x = 0.5f + (i == 1 ? 0.04f : -0.02f);
                layer(Shade(c, 0.92f + 0.07f * float(i))).Box({x, y}, {0.42f, 0.08f}, 0.02f);
                // The grain gets its own layer straight after its board, using the board's shifted
                // ends.
                Grain(layer(Shade(c, 0.72f)), x - 0.42f, x + 0.42f, y, 0.08f);
            }
            break;
        case ItemIcon::Wheel: {
            layer(c).Disc({0.5f, 0.5f}, 0.44f);
            // The thin ring lightens `c` by multiplying, so it shows on a dark grey tyre but would
            // vanish on a pure black one.
            layer(Shade(c, 1.7f)).Ring({0.5f, 0.5f}, 0.4f, 0.02f);
            layer(kSteel).Disc({0.5f, 0.5f}, 0.25f);
            // The reference is kept for the loop below, which holds good because no further layer
            // is added while it is in use.
            auto& hub = layer(Shade(kSteel, 0.7f)).Disc({0.5f, 0.5f}, 0.08f);
            for (int i = 0; i < 5; ++i) {
                const float a = float(i) * 72 * kDeg2Rad;
                // The bolts stand clockwise from the top, 72 degrees apart: the second is at about
                // (0.65, 0.45). At 0.16 from the centre they clear the hub disc and stay inside
                // the steel one.
                hub.Disc({0.5f + 0.16f * std::sin(a), 0.5f - 0.16f * std::cos(a)}, 0.035f);
            }
            break;
        }
        case ItemIcon::Keys:
            // A car key: the ring, the black fob with its button, the steel blade.
            layer(c).Ring({0.24f, 0.24f}, 0.13f, 0.05f).Stroke({0.54f, 0.56f}, {0.86f, 0.88f}, 0.1f);
            // Both teeth start on the blade's axis, y = x + 0.02, so they grow out of it without a
            // gap.
            layer(Shade(c, 0.7f))
                .Stroke({0.7f, 0.72f}, {0.64f, 0.8f}, 0.05f)
                .Stroke({0.8f, 0.82f}, {0.74f, 0.9f}, 0.05f);
            // The fob spans 0.27 to 0.61 both ways and covers the blade's start and part of the
            // ring, so it has to come after them.
            layer(Color{0.13f, 0.13f, 0.15f, 1}).Box({0.44f, 0.44f}, {0.17f, 0.17f}, 0.09f);
            layer(Color{0.75f, 0.2f, 0.18f, 1}).Disc({0.44f, 0.44f}, 0.06f);
            break;
        case ItemIcon::Bed:
            // From the side: the headboard and foot, the sheet, the blanket, the pillow.
            layer(kWood)
                .Box({0.12f, 0.52f}, {0.05f, 0.3f}, 0.03f)
                .Box({0.88f, 0.64f}, {0.05f, 0.18f}, 0.03f)
                .Box({0.5f, 0.72f}, {0.38f, 0.05f});
            layer(kWhite).Box({0.5f, 0.6f}, {0.34f, 0.08f}, 0.03f);
            layer(kWhite).Box({0.28f, 0.5f}, {0.1f, 0.06f}, 0.05f);
            // The blanket comes last: it covers part of the sheet and overlaps the pillow's edge,
            // x 0.35 to 0.38. It is the one part that takes the item's colour.
            layer(c).Box({0.6f, 0.56f}, {0.25f, 0.09f}, 0.04f);
            break;
        case ItemIcon::Lamp:
            layer(Color{0.3f, 0.27f, 0.24f, 1})
                .Stroke({0.5f, 0.46f}, {0.5f, 0.84f}, 0.07f)
                .Box({0.5f, 0.86f}, {0.2f, 0.05f}, 0.04f);
            // The shade's lower edge, at y 0.48, hides the top of the stand, which starts at 0.46.
            layer(c).Polygon({{0.36f, 0.12f}, {0.64f, 0.12f}, {0.84f, 0.48f}, {0.16f, 0.48f}});
            layer(Shade(c, 0.8f)).Box({0.5f, 0.46f}, {0.33f, 0.025f});
            break;
        case ItemIcon::Table:
            layer(Shade(c, 0.8f))
                .Stroke({0.18f, 0.42f}, {0.18f, 0.86f}, 0.08f)
                .Stroke({0.82f, 0.42f}, {0.82f, 0.86f}, 0.08f)
                .Box({0.5f, 0.46f}, {0.34f, 0.04f});
            // The top ends at y 0.42, where the legs start, so it hides their round upper caps.
            layer(c).Box({0.5f, 0.36f}, {0.44f, 0.06f}, 0.02f);
            break;
        case ItemIcon::Chair:
            // From the side: the tall back leg, the seat, the front leg, two back rails.
            layer(Shade(c, 0.8f))
                .Stroke({0.32f, 0.1f}, {0.32f, 0.9f}, 0.08f)
                .Stroke({0.72f, 0.56f}, {0.72f, 0.9f}, 0.08f);
            // The seat and rails are a lighter layer over the legs; the seat covers the front
            // leg's round top.
            layer(c)
                .Box({0.52f, 0.56f}, {0.24f, 0.05f}, 0.02f)
                .Box({0.32f, 0.2f}, {0.06f, 0.06f}, 0.02f)
                .Box({0.32f, 0.38f}, {0.06f, 0.05f}, 0.02f);
            break;
        case ItemIcon::Wardrobe:
            layer(c)
                .Box({0.5f, 0.5f}, {0.32f, 0.4f}, 0.03f)
                .Box({0.3f, 0.93f}, {0.06f, 0.04f})
                .Box({0.7f, 0.93f}, {0.06f, 0.04f});
            layer(Shade(c, 1.2f)).Box({0.5f, 0.1f}, {0.36f, 0.04f}, 0.02f);
            // The dark line parts the two doors, and the brass knobs sit 0.06 to either side of
            // it.
            layer(Shade(c, 0.6f)).Stroke({0.5f, 0.18f}, {0.5f, 0.86f}, 0.03f);
            layer(kBrass).Disc({0.44f, 0.52f}, 0.03f).Disc({0.56f, 0.52f}, 0.03f);
            break;
        case ItemIcon::Sofa:
            layer(Shade(c, 0.85f)).Box({0.5f, 0.42f}, {0.34f, 0.17f}, 0.08f);
            layer(c).Box({0.5f, 0.64f}, {0.4f, 0.12f}, 0.05f);
            // Back, seat and arms use 0.85, 1 and 0.92 of the colour, so they stay apart where
            // they overlap. The arms come last, in front of the seat's ends.
            layer(Shade(c, 0.92f))
                .Box({0.12f, 0.58f}, {0.08f, 0.2f}, 0.06f)
                .Box({0.88f, 0.58f}, {0.08f, 0.2f}, 0.06f);
            layer(Shade(c, 0.7f)).Stroke({0.5f, 0.54f}, {0.5f, 0.74f}, 0.025f);
            layer(kWood).Box({0.16f, 0.84f}, {0.04f, 0.04f}).Box({0.84f, 0.84f}, {0.04f, 0.04f});
            break;
        case ItemIcon::Rug:
            // Lying on the floor, seen at a slant: a patterned border round a field.
            layer(Color{0.92f, 0.84f, 0.62f, 1})
                .Stroke({0.18f, 0.78f}, {0.14f, 0.86f}, 0.03f)
                .Stroke({0.34f, 0.78f}, {0.3f, 0.86f}, 0.03f)
                .Stroke({0.5f, 0.78f}, {0.46f, 0.86f}, 0.03f)
                .Stroke({0.66f, 0.78f}, {0.62f, 0.86f}, 0.03f);
            // The fringe starts exactly on this lower edge, y 0.78, and is painted first, so the
            // rug hides the threads' upper caps.
            layer(c).Polygon({{0.22f, 0.26f}, {0.94f, 0.26f}, {0.8f, 0.78f}, {0.08f, 0.78f}});
            // Cutting the inner shape out of the outer one leaves a band, and the rug's own colour
            // shows in the middle.
            layer(Color{0.92f, 0.8f, 0.55f, 1})
                .Polygon({{0.3f, 0.34f}, {0.82f, 0.34f}, {0.72f, 0.7f}, {0.2f, 0.7f}})
                .Cut()
                .Polygon({{0.35f, 0.39f}, {0.75f, 0.39f}, {0.67f, 0.65f}, {0.27f, 0.65f}});
            layer(Shade(c, 0.75f)).Disc({0.51f, 0.52f}, 0.07f);
            break;
        case ItemIcon::Block:
            // The lighter top face ends at y 0.34, exactly where the front begins, so the two meet
            // without a gap.
            layer(Shade(c, 1.15f)).Polygon({{0.1f, 0.34f}, {0.22f, 0.22f}, {0.9f, 0.22f}, {0.9f, 0.34f}});
            layer(c).Box({0.5f, 0.56f}, {0.4f, 0.22f}, 0.02f);
            layer(Shade(c, 0.62f))
                .Box({0.31f, 0.56f}, {0.12f, 0.12f}, 0.02f)
                .Box({0.69f, 0.56f}, {0.12f, 0.12f}, 0.02f);
            break;
        case ItemIcon::Beam:
            // Two square timbers, their sawn ends towards the viewer.
            for (float y : {0.36f, 0.64f}) {
                // The timber reaches x 0.8 and its end face starts at 0.72, so the face has to be
                // painted over it.
                layer(c).Box({0.44f, y}, {0.36f, 0.12f}, 0.01f);
                layer(Shade(c, 1.2f)).Box({0.82f, y}, {0.1f, 0.12f}, 0.01f);
                layer(Shade(c, 0.75f)).Ring({0.82f, y}, 0.05f, 0.02f);
            }
            break;
        case ItemIcon::FloorBoards:
            // Boards laid side by side with their joints staggered.
            for (int i = 0; i < 4; ++i) {
                // The boards stand at x 0.2, 0.4, 0.6 and 0.8, with joints at y 0.62 and 0.36 by
                // turns. Each is 0.17 wide, which leaves seams of 0.03 for the outline to fill.
                const float x = 0.2f + 0.2f * float(i), joint = i % 2 ? 0.36f : 0.62f;
                layer(Shade(c, i % 2 ? 0.88f : 1)).Box({x, 0.5f}, {0.085f, 0.42f}, 0.015f);
                layer(Shade(c, 0.6f)).Stroke({x - 0.07f, joint}, {x + 0.07f, joint}, 0.025f);
            }
            break;
        case ItemIcon::Logs:
            // A log wall's corner: three round courses with their ends showing rings.
            for (float y : {0.28f, 0.5f, 0.72f}) {
                layer(c).Stroke({0.14f, y}, {0.66f, y}, 0.2f);
                // The end disc has the log's own radius, 0.1, and overlaps the stroke's round cap,
                // so the course ends in a full circle.
                layer(Shade(c, 1.2f)).Disc({0.74f, y}, 0.1f);
                layer(Shade(c, 0.75f)).Ring({0.74f, y}, 0.05f, 0.02f);
            }
            break;
        case ItemIcon::Board:
            layer(c).Polygon({{0.08f, 0.74f}, {0.78f, 0.14f}, {0.92f, 0.28f}, {0.22f, 0.88f}});
            layer(Shade(c, 0.72f))
                .Stroke({0.24f, 0.7f}, {0.66f, 0.34f}, 0.02f)
                .Stroke({0.36f, 0.74f}, {0.8f, 0.36f}, 0.02f);
            break;
        case ItemIcon::Window:
            layer(kWhite).Box({0.5f, 0.5f}, {0.38f, 0.4f}, 0.03f);
            layer(c).Box({0.5f, 0.5f}, {0.3f, 0.32f});
            // The bars cross the pane from frame edge to frame edge in the frame's white, so they
            // join it without a seam.
            layer(kWhite)
                .Stroke({0.5f, 0.18f}, {0.5f, 0.82f}, 0.06f)
                .Stroke({0.2f, 0.42f}, {0.8f, 0.42f}, 0.06f);
            layer(kShine)
                .Stroke({0.26f, 0.34f}, {0.38f, 0.24f}, 0.04f)
                .Stroke({0.58f, 0.62f}, {0.72f, 0.5f}, 0.04f);
            break;
        case ItemIcon::Door:
            layer(c).Box({0.5f, 0.5f}, {0.28f, 0.44f}, 0.03f);
            layer(Shade(c, 0.78f))
                .Box({0.5f, 0.3f}, {0.18f, 0.14f}, 0.02f)
                .Box({0.5f, 0.68f}, {0.18f, 0.16f}, 0.02f);
            layer(kBrass).Disc({0.68f, 0.5f}, 0.04f);
            break;
        case ItemIcon::RoofSheet:
            // A sheet of metal tiles: steps across, ribs down.
            layer(c).Polygon({{0.14f, 0.2f}, {0.94f, 0.2f}, {0.86f, 0.82f}, {0.06f, 0.82f}});
            layer(Shade(c, 0.65f))
                .Stroke({0.12f, 0.41f}, {0.91f, 0.41f}, 0.03f)
                .Stroke({0.1f, 0.62f}, {0.89f, 0.62f}, 0.03f);
            // The ribs lean to the left going down, much like the sheet's sides, and come after
            // the dark steps so they run over them unbroken.
            layer(Shade(c, 1.35f))
                .Stroke({0.28f, 0.24f}, {0.22f, 0.78f}, 0.025f)
                .Stroke({0.48f, 0.24f}, {0.42f, 0.78f}, 0.025f)
                .Stroke({0.68f, 0.24f}, {0.62f, 0.78f}, 0.025f);
            break;
        case ItemIcon::Bricks:
            // Three courses in a running bond.
            for (int row = 0; row < 3; ++row) {
                // The shift of 0.16 is half the 0.32 step between bricks, which sets the middle
                // course's joints over the middle of its neighbours' bricks.
                const float y = 0.3f + 0.2f * float(row), shift = row % 2 ? 0.16f : 0;
                for (int i = -1; i < 3; ++i) {
                    const float x = 0.18f + shift + 0.32f * float(i);
                    // Drops bricks whose centre is too near the edge. The outer courses keep x
                    // 0.18, 0.5 and 0.82; the middle one keeps 0.34 and 0.66, losing 0.02 and
                    // 0.98.
                    if (x < 0.05f || x > 0.95f) continue;
                    // Brick size against spacing leaves joints of 0.03 both ways, which the
                    // outline fills like mortar.
                    layer(Shade(c, (row + i) % 2 ? 0.86f : 1)).Box({x, y}, {0.145f, 0.085f}, 0.015f);
                }
            }
            break;
        case ItemIcon::Count:
            // An empty drawing leaves the bare tile, since both coverages in Paint come out as 0.
            break;
    }
    return d;
}

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// `top` with coverage `cover` over `under` (colours straight, not premultiplied).
Color Over(Color under, Color top, float cover) {
    // The colour mix is weighted by alpha and divided by the combined alpha. Over an opaque pixel
    // `out` stays 1; where both are clear, the early return avoids dividing by zero.
    const float a = top.a * cover, out = a + under.a * (1 - a);
    if (out <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / out; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), out};
}

}  // namespace

// Starts each pixel from the tile, adds the outline and then the layers, and writes straight RGBA
// bytes row by row. The drawing is built once per call, not per pixel.
std::vector<uint8_t> ItemIcons::Paint(ItemIcon kind, Color body, Color tile, int width, int height) {
    const Drawing drawing = Draw(kind, body);
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    // The shorter side sets the drawing's scale, so it keeps its shape and stays centred when the
    // tile is not square.
    const float size = float(std::min(width, height));
    const float drawingSize = size * kDrawingShare;
    const Vec2 centre{width * 0.5f, height * 0.5f};
    const Vec2 origin = centre - Vec2{drawingSize, drawingSize} * 0.5f;
    const float corner = float(std::min(width, height)) * kCornerShare;
    // Allocated once and refilled for each pixel; the outline needs the nearest distance of all
    // layers before the first layer can be painted.
    std::vector<float> distances(drawing.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // The tile: a rounded rectangle filling the picture.
            const Vec2 q{std::max(std::fabs(p.x - centre.x) - (width * 0.5f - corner), 0.0f),
                         std::max(std::fabs(p.y - centre.y) - (height * 0.5f - corner), 0.0f)};
            Color c = tile;
            // `q` is how far the pixel lies beyond the inner rectangle. Along a straight side the
            // outermost pixel centre is at corner - 0.5, which gives full coverage, so just the
            // rounded corners are softened.
            c.a *= std::clamp(corner - q.Length() + 0.5f, 0.0f, 1.0f);
            const Vec2 g = (p - origin) * (1.0f / drawingSize);
            // Skips the distance work for pixels well away from the drawing. The margin of 0.06 is
            // wider than the outline's 0.035, so the outline of a shape touching the square's edge
            // still fits.
            if (g.x > -0.06f && g.x < 1.06f && g.y > -0.06f && g.y < 1.06f) {
                // The outline runs round everything drawn, so the pieces read as one thing.
                float nearest = std::numeric_limits<float>::max();
                for (size_t i = 0; i < drawing.size(); ++i) {
                    distances[i] = drawing[i].shape.Distance(g);
                    nearest = std::min(nearest, distances[i]);
                }
                // In a drawing 100 pixels wide, coverage is 1 at distance 0.03, 0.5 at 0.035 and 0
                // at 0.04. Inside the pieces it is also 1, so the outline colour lies beneath them
                // and shows through at their soft edges.
                c = Over(c, kOutline, std::clamp(0.5f - (nearest - kOutlineWidth) * drawingSize, 0.0f, 1.0f));
                for (size_t i = 0; i < drawing.size(); ++i)
                    c = Over(c, drawing[i].colour, std::clamp(0.5f - distances[i] * drawingSize, 0.0f, 1.0f));
            }
            const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
            px[i] = Byte(c.r);
            px[i + 1] = Byte(c.g);
            px[i + 2] = Byte(c.b);
            px[i + 3] = Byte(c.a);
        }
    return px;
}

// The callback captures the kind and colours by value, so it depends on nothing from this call and
// can paint again later at another size.
std::shared_ptr<const Sprite> ItemIcons::Make(std::string name, ItemIcon kind, Color body, Color tile) {
    return Sprite::Painted(std::move(name), kPaintSize, kPaintSize,
                           [kind, body, tile](int w, int h) { return Paint(kind, body, tile, w, h); });
}

}  // namespace kh
