/*
 * Logs the terrain's tree instance count once at start, or an error when no terrain is assigned.
 */
#include "props/TreesCount.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/render/Terrain.h"

namespace kh {

void TreesCount::Start() {
    const Terrain* t = terrain.Get();
    if (!t) {
        Log::Error("TreesCount: no terrain to count");
        return;
    }
    Log::Info("Деревьев на сцене: " + std::to_string(t->TreeInstanceCount()));
}

}  // namespace kh
