#pragma once
// Refreshes the terrain (its component off and on) every ten game minutes: once at
// minutes 0, 10, ..., 50 of every hour, the first time as soon as the clock shows one.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Terrain;
class TimeController;

class TreeController : public Component {
public:
    KH_COMPONENT(TreeController)

    Handle<Terrain> terrain;
    Handle<TimeController> timeController;
    int lastMinuteChecked = -1;

    void ResetTerrain();

    void Start() override;
    void Update() override;
};

}  // namespace kh
