#pragma once
// Holds the scene's baked lighting back for the first 10 seconds after the scene starts.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/render/LightmapSettings.h"

namespace kh {

class LightmapToggle : public Component {
public:
    KH_COMPONENT(LightmapToggle)

    static constexpr float kDelaySeconds = 10;

    std::vector<std::shared_ptr<const LightmapData>> originalLightmaps;

    Routine EnableLightmapsAfterDelay(float delay);

    void Start() override;
};

}  // namespace kh
