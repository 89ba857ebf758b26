#pragma once
// The game's one set of interface icons: a white glyph on a translucent dark disc, so it
// reads over sky, grass and snow alike. Drawn from distance shapes (IconShape) and
// painted at the size they are shown (Sprite::AtSize), every icon shares one stroke
// weight and one glyph box.
#include <memory>

#include "platform/base/Color.h"

namespace kh {

class IconShape;
class Sprite;

enum class Icon {
    Take,      // an open hand
    Install,   // a hammer
    Plant,     // a sprout
    Sit,       // a chair
    Use,       // a finger's tap
    Door,      // a door with its knob
    Sleep,     // a moon and a "z"
    Drink,     // a cup with a straw
    PickUp,    // an arrow up out of a tray
    Chop,      // an axe
    LayDown,   // an arrow down into a tray
    Letter,    // an envelope
    Bag,       // a tied sack
    Paint,     // a brush
    FitWheel,  // a wheel
    PutBack,   // a return arrow
    Backpack,  // a backpack
    Map,       // a folded map
    Settings,  // a gear
    Jump,      // a chevron up
    AddSlot,   // a plus
    Count
};

class Icons {
public:
    static constexpr Color kDisc{0.05f, 0.07f, 0.09f, 0.55f};
    static constexpr Color kGlyph{1, 1, 1, 1};
    // Pixels an icon is first painted at; it is painted again at its drawn size.
    static constexpr int kPaintSize = 64;

    // The icon on its disc, made once and shared.
    static std::shared_ptr<const Sprite> Get(Icon icon);
    // The glyph alone, in its unit square.
    static const IconShape& Shape(Icon icon);
};

}  // namespace kh
