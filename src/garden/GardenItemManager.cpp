/*
 * Registers the first manager to wake as the shared one and finds a seed kind by walking its list
 * in order.
 */
#include "garden/GardenItemManager.h"

#include "garden/GardenItem.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/util/Format.h"

namespace kh {

void GardenItemManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        // The whole object goes, and returning here leaves the registered handle pointing at the
        // first manager.
        GetWorld().Destroy(&GetObject());
        return;
    }
    instance_ = this;
    GetWorld().KeepAcrossSceneLoads(GetObject());
}

GardenItem* GardenItemManager::GetGardenItemById(int32_t seedId) const {
    for (const auto& item : availableGardenItems)
        if (item && item->seedId == seedId) return item.Get();
    Log::Warning(Format("GardenItem с SeedId {0} не найден!", seedId));
    return nullptr;
}

}  // namespace kh
