#pragma once
// The finished house: shows what opens with it (the furniture shop, the porch light),
// removes the building site's props and remembers it as "HomeStatus".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;

class StatusBuilding : public Component {
public:
    KH_COMPONENT(StatusBuilding)

    static constexpr const char* kHomeStatusKey = "HomeStatus";
    static constexpr const char* kSaved = "Дом построен и сохранен";

    std::vector<Handle<Object>> activateObjects;
    std::vector<Handle<Object>> deactivateObjects;

    // "HomeStatus" as it stood at this scene's start (the car seller's price reads it);
    // back to 0 at every scene load.
    static inline int index = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateState();

    static void RegisterSceneResets();
};

}  // namespace kh
