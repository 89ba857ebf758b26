/*
 * Copies the checked density and distance from StoredSettings onto a terrain, once, in Start.
 */
#include "settings/GrassSettings.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Terrain.h"
#include "settings/StoredSettings.h"

namespace kh {

void GrassSettings::Start() {
    Terrain* t = terrain.Get();
    // An assigned terrain wins over the one on this object; with neither, an error is logged and
    // nothing is applied.
    if (!t) t = GetObject().GetComponent<Terrain>();
    if (!t) {
        Log::Error("Terrain component not found!");
        return;
    }
    t->detailObjectDensity = StoredSettings::GrassDensity();
    t->detailObjectDistance = StoredSettings::GrassDistance();
}

}  // namespace kh
