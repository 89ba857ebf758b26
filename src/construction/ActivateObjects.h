#pragma once
// Shows an object only while a pile-built construction is finished (the fence's gate).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class BuildingManager;
class Object;

class ActivateObjects : public Component {
public:
    KH_COMPONENT(ActivateObjects)

    Handle<BuildingManager> buildingManager;
    Handle<Object> _object;
    bool objectCurrentlyActive = false;

    void Start() override;
    void Update() override;
};

}  // namespace kh
