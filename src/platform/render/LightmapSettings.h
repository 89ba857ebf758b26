#pragma once
// Baked lighting. Our scenes are built in code, so a "lightmap" is a stand-in: soft
// sky occlusion and warm bounced light laid over every lit surface. Taking the
// lightmaps away (and putting them back later) visibly changes the lit look, which is
// what the game's baked-lighting switch needs.
#include <memory>
#include <vector>

#include "platform/base/Color.h"

namespace kh {

struct LightmapData {
    Color bounce{0.35f, 0.28f, 0.18f, 1};  // added light, strongest on upward faces near the ground
    float occlusion = 0.45f;               // darkening of downward and low-lying faces, 0..1
};

class LightmapSettings {
public:
    static const std::vector<std::shared_ptr<const LightmapData>>& Lightmaps();
    static void SetLightmaps(std::vector<std::shared_ptr<const LightmapData>> maps);
    static bool HasBakedLighting() { return !Lightmaps().empty(); }
};

}  // namespace kh
