#pragma once
// A screen-space interface root. Its object covers the whole screen; elements below it
// (RectTransform) are laid out in reference units of a 1920 x 1080 landscape screen and
// scaled to the real screen by height: ScaleFactor() = screen height / 1080.
// Draw order is tree order; among canvases, higher sortingOrder draws (and is hit) on
// top, equal ones in scene order (a canvas nested in another is drawn in its parent's
// tree order and covers the screen again). A canvas that is not `drawn` is neither drawn nor hit,
// and its buttons count as hidden; its objects still update.
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace kh {
class World;
}

namespace kh {

class Canvas : public Component {
public:
    KH_COMPONENT(Canvas)

    bool drawn = true;
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};

    // Pixels per reference unit on the current screen.
    float ScaleFactor() const;
    // Drawn, enabled and on an active object.
    bool IsShown() const { return drawn && IsActiveAndEnabled(); }

    // Enabled canvases on active objects of `world` (interface layout finds its roots
    // here instead of walking the whole 3D scene).
    static void CollectEnabled(const World& world, std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kh
