#pragma once
// Applies the stored grass density and distance to the terrain when the scene starts.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Terrain;

class GrassSettings : public Component {
public:
    KH_COMPONENT(GrassSettings)

    Handle<Terrain> terrain;  // none: the terrain on this object

    void Start() override;
};

}  // namespace kh
