// The street lamps along the main street and the cross street. Each post has a
// "LampHead" child under its shade: whoever lights the lamps puts the light there.
#include <string>

#include "scenes/ArtKit.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageData.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

void BuildStreetLamps(SceneBuilder& b, Village& v) {
    SceneNode lamps = b.Root("StreetLamps");
    int n = 0;
    for (const LampSpot& l : kStreetLamps) {
        LampPost lamp = ArtKit::BuildLampPost(lamps, "StreetLamp_" + std::to_string(++n),
                                              {l.xz.x, GroundHeight(l.xz.x, l.xz.y), l.xz.y}, l.yaw);
        b.KeyName(*lamp.post);
        v.lampHeads.emplace_back(lamp.head);
    }
}

}  // namespace kh::village
