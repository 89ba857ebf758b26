#pragma once
// Shows a RenderTexture (what a camera with that target sees: the map) in place of the
// sprite of the Image on the same interface element; the Image's colour tints it and
// the element's layout, clipping and hit testing stay the Image's.
#include <memory>

#include "platform/core/Component.h"

namespace kh {

class RenderTexture;

class RenderTextureView : public Component {
public:
    KH_COMPONENT(RenderTextureView)
    RenderTextureView() = default;
    explicit RenderTextureView(std::shared_ptr<RenderTexture> t) : texture(std::move(t)) {}

    std::shared_ptr<RenderTexture> texture;
};

}  // namespace kh
