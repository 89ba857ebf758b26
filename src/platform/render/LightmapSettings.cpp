/*
 * Holds one process-wide list of lightmaps, replaced as a whole by the setter and emptied by a
 * scene-load callback.
 */
#include "platform/render/LightmapSettings.h"

#include "platform/core/World.h"

namespace kh {

namespace {
std::vector<std::shared_ptr<const LightmapData>>& Maps() {
    // The initialiser runs once, on first access, so the callback is registered a single time with
    // the address of `key` as its identity.
    static std::vector<std::shared_ptr<const LightmapData>> maps = [] {
        static const int key = 0;
        SceneStatics::OnSceneLoad(&key, [] { Maps().clear(); });
        return std::vector<std::shared_ptr<const LightmapData>>{};
    }();
    return maps;
}
}  // namespace

const std::vector<std::shared_ptr<const LightmapData>>& LightmapSettings::Lightmaps() { return Maps(); }

void LightmapSettings::SetLightmaps(std::vector<std::shared_ptr<const LightmapData>> maps) { Maps() = std::move(maps); }

}  // namespace kh
