#pragma once
// A picture (or a flat colour when there is no sprite) filling its element's rectangle.
//   Simple  the sprite stretched over the rectangle
//   Sliced  the sprite's border kept at its pixel size (times the canvas scale), the
//           middle stretched (rounded panels)
//   Filled  only the part given by fillAmount in [0, 1] is drawn:
//           Horizontal: from the left (fillOrigin 0) or right (1)
//           Vertical:   from the bottom (0) or top (1)
//           Radial360:  a pie sweeping from the bottom (0), right (1), top (2) or
//                       left (3), clockwise unless fillClockwise is false
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace kh {

class Image : public Graphic {
public:
    KH_COMPONENT(Image)

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<const Sprite> sprite;  // none: a flat rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // read clamped to [0, 1]
    bool preserveAspect = false;  // fit the sprite inside the rectangle keeping its shape
    // Non-empty: the renderer draws its render target of this name (what a camera such
    // as the map camera renders into) instead of the sprite.
    std::string renderTexture;

    float ClampedFill() const { return fillAmount < 0 ? 0 : (fillAmount > 1 ? 1 : fillAmount); }
};

}  // namespace kh
