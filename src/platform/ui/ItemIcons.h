#pragma once
// The pictures of things the player carries, buys and builds with: a small coloured
// drawing on the backpack slot's rounded tile. Like the action icons (Icons) they are
// distance shapes painted at the size they are shown, with one outline weight and one
// drawing box for the whole set; unlike them they keep their own colours, the body in
// the colour an item is given and its details in shades of it or in their own colours
// (a loaf's scores, an apple's leaf, a bottle's cap).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace kh {

class Sprite;

enum class ItemIcon {
    Bread,
    Sausage,
    Bottle,
    Can,
    FirstAidKit,
    Apple,
    SeedBag,
    Radish,
    Carrot,
    Potato,
    Tomato,
    Planks,
    Wheel,
    Keys,
    Bed,
    Lamp,
    Table,
    Chair,
    Wardrobe,
    Sofa,
    Rug,
    // building materials
    Block,
    Beam,
    FloorBoards,
    Logs,
    Board,
    Window,
    Door,
    RoofSheet,
    Bricks,
    Count
};

class ItemIcons {
public:
    // The drawing's square on the tile's side.
    static constexpr float kDrawingShare = 0.8f;
    // The tile's corner radius on its side (the backpack slot's rounding).
    static constexpr float kCornerShare = 0.12f;
    static constexpr Color kOutline{0.09f, 0.08f, 0.08f, 0.9f};
    // Pixels the picture reports before it is drawn; it is painted at its drawn size.
    static constexpr int kPaintSize = 96;

    // `kind` with its body in `body`, on a rounded tile of `tile` (clear for none),
    // painted when first drawn. Each call makes a new sprite: the item table keeps them.
    static std::shared_ptr<const Sprite> Make(std::string name, ItemIcon kind, Color body, Color tile);
    // The RGBA8 pixels of that sprite at width x height, row 0 at the top.
    static std::vector<uint8_t> Paint(ItemIcon kind, Color body, Color tile, int width, int height);
};

}  // namespace kh
