/*
 * Polls the game clock every frame and switches the terrain off and on when a new tenth minute
 * appears.
 */
#include "props/TreeController.h"

#include "platform/base/Log.h"
#include "platform/render/Terrain.h"
#include "world_time/TimeController.h"

namespace kh {

void TreeController::Start() {
    if (!terrain) Log::Error("TreeController: no terrain to refresh");
    if (!timeController) Log::Error("TreeController: no clock");
}

void TreeController::Update() {
    const TimeController* clock = timeController.Get();
    if (!clock || !terrain) return;
    int m = clock->Minutes();
    // Minute 10 lasts many frames but passes once; remembering it blocks the rest until minute 20.
    if (m % 10 != 0 || m == lastMinuteChecked) return;
    lastMinuteChecked = m;
    ResetTerrain();
}

void TreeController::ResetTerrain() {
    Terrain* t = terrain.Get();
    if (!t) return;
    t->SetEnabled(false);
    t->SetEnabled(true);
}

}  // namespace kh
