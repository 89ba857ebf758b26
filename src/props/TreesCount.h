#pragma once
// Reports at start how many trees the terrain holds (a developer's check).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Terrain;

class TreesCount : public Component {
public:
    KH_COMPONENT(TreesCount)

    Handle<Terrain> terrain;

    void Start() override;
};

}  // namespace kh
