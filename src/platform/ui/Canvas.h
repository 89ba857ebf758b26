#pragma once
// A screen-space interface root. Its object covers the whole screen; elements below it
// (RectTransform) are laid out in reference units of a 1920 x 1080 landscape screen,
// scaled so that the reference screen always fits: ScaleFactor() = min(width / 1920,
// height / 1080). A wider screen (21:9) gains units sideways, a squarer one (4:3)
// upwards, so a layout that holds at 1920 x 1080 holds on every screen.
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
    static constexpr Vec2 kReferenceResolution{1920, 1080};
    Vec2 referenceResolution = kReferenceResolution;

    // Pixels per reference unit on the current screen.
    float ScaleFactor() const;
    static float ScaleFor(Vec2 reference);
    // Drawn, enabled and on an active object.
    bool IsShown() const { return drawn && IsActiveAndEnabled(); }

    // Enabled canvases on active objects of `world` (interface layout finds its roots
    // here instead of walking the whole 3D scene).
    static void CollectEnabled(const World& world, std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kh
