#pragma once
// The village's surfaces, each made once at first use and shared by every model that
// shows it. Textures are generated from noise and patterns, light and neutral, so that
// the vertex colour of each part tints them (a white plaster wall, a blue one). The
// player's house is built from the same surfaces as the village's.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace kh {

class Material;
class Texture;

class ArtMaterials {
public:
    // Walls.
    static const std::shared_ptr<Material>& Log();      // round logs, 0.25 m courses
    static const std::shared_ptr<Material>& Plank();    // upright boards, 0.2 m wide
    static const std::shared_ptr<Material>& Plaster();  // rough lime plaster
    static const std::shared_ptr<Material>& Brick();    // bricks in running bond
    // Roofs.
    static const std::shared_ptr<Material>& Tin();    // corrugated sheet, ridges down the slope
    static const std::shared_ptr<Material>& Slate();  // rows of overlapping tiles
    // Bare wood with its grain (fences, benches, crates, firewood).
    static const std::shared_ptr<Material>& Wood();
    // The painter's barn boards, weathered grey ("Surf_WallOld") and freshly painted red
    // ("Surf_WallPainted"); the painting quest tells them apart by these names.
    static const std::shared_ptr<Material>& WallOld();
    static const std::shared_ptr<Material>& WallPainted();
    // Plain painted surfaces: only the vertex colour (frames, doors, metal, leaves).
    static const std::shared_ptr<Material>& Paint();
    // Window glass: smooth and a little glossy, opaque so it needs no sorting.
    static const std::shared_ptr<Material>& Glass();
    // Still water, see-through.
    static const std::shared_ptr<Material>& Water();
    // Packed earth and worn road surface.
    static const std::shared_ptr<Material>& Road();
    static const std::shared_ptr<Material>& Earth();

    // Every lit, opaque surface above that the village's buildings and props are made of
    // (for whoever switches their lighting mode with the time of day).
    static std::vector<std::shared_ptr<Material>> LitSurfaces();

    // A board with `text` drawn in the game's bold font in `ink` on `board`, centred,
    // one line per '\n', for a face `aspect` times as wide as high; shared by text,
    // colours and aspect. The texture covers 0..1 of the face.
    static std::shared_ptr<Material> Sign(const std::string& text, Color board, Color ink, float aspect = 2);
    // Letters floating in the air (a name over a villager): `text` in white on nothing,
    // unlit so that it reads at dusk as at noon; shared by text. Its texture's width over
    // height is the aspect a quad needs to show it undistorted.
    static std::shared_ptr<Material> Lettering(const std::string& text);
    // The dark, rounded, half see-through board behind lettering.
    static const std::shared_ptr<Material>& LetteringBoard();
    // The picture behind Sign(): `width` x `height` pixels.
    static std::shared_ptr<const Texture> TextTexture(const std::string& text, int width, int height, Color board,
                                                      Color ink);
};

}  // namespace kh
