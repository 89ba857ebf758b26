#pragma once
// Sizes its panel's height to the wrapped text on it, the top edge staying put: a long
// message keeps to its panel and pushes nothing, a short one takes a slim strip. The
// width stays as placed, so the layout can reserve room for the longest text.
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Text;

class PanelFitsText : public Component {
public:
    KH_COMPONENT(PanelFitsText)

    Handle<Text> text;    // stretched over the panel less `inset` on every side
    Vec2 inset{24, 12};
    float minHeight = 0;  // the panel is never slimmer than this

    void LateUpdate() override;

    // The height `text` takes when wrapped at `width` as the interface draws it (lines
    // break at the last space that fits), in the units of its font size.
    static float WrappedHeight(const Text& text, float width);

private:
    std::string fitted_;
    bool fittedOnce_ = false;
};

}  // namespace kh
