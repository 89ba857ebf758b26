#pragma once
// Authoring faults of a building site, one line each: what a scene must get right for
// the material stand, the zones and the house to fit together (names and tags of each
// material agree, every zone holds what the house needs, one material per module,
// finished looks outside their modules, no cycle among the modules).
#include <string>
#include <vector>

namespace kh {

class World;

class SiteCheck {
public:
    static std::vector<std::string> Faults(const World& world);
};

}  // namespace kh
