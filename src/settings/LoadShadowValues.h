#pragma once
// Applies the stored shadow quality when the scene starts: off, or on at a resolution.
#include "platform/core/Component.h"

namespace kh {

class LoadShadowValues : public Component {
public:
    KH_COMPONENT(LoadShadowValues)

    int shadowQuality = -1;

    void Start() override;
};

}  // namespace kh
