#pragma once
// The game's one look for controls, shared by every panel: buttons are rounded panels
// (sunk and darkened while held, see UiSystem), captions bold in white on dark panels
// and near-black on light ones, labels over the world outlined, highlights in one
// warm accent.
#include <memory>

#include "platform/base/Color.h"

namespace kh {

class Image;
class Sprite;
class Text;

class UiStyle {
public:
    static constexpr Color kButton{0.1f, 0.12f, 0.15f, 0.82f};
    static constexpr Color kLightCaption{1, 1, 1, 1};
    static constexpr Color kDarkCaption{0.08f, 0.08f, 0.1f, 1};
    static constexpr Color kOutline{0, 0, 0, 0.8f};
    static constexpr Color kAccent{1, 0.8f, 0.3f, 1};

    // White, rounded, sliced: tinted by the image's colour.
    static std::shared_ptr<const Sprite> RoundedPanel();
    // A rounded outline of the accent's weight (the selected backpack slot).
    static std::shared_ptr<const Sprite> RoundedFrame();

    // The button look on its background image, and its caption's colour to match.
    static void StyleButton(Image& panel, Text* caption);
    // A thin dark outline, for labels drawn straight over the world.
    static void OutlineOverWorld(Text& label);
};

}  // namespace kh
