#pragma once
// The village's named places and road crossings, for scenario scripts and bots
// (`teleport`, `walkto`, `lookat`); no game component reads them. Coordinates and
// object names follow the village plan, so they stay true while the village is
// rebuilt; whoever adds a place's objects adds the place here.
#include <string>
#include <vector>

#include "platform/util/PlaceGraph.h"

namespace kh {

class World;

class VillagePlaces {
public:
    static const PlaceGraph& Graph();
    // Faults of `graph` in the built village of `world`: a place whose approach point
    // lies inside a solid collider (a body standing there would be stuck), a look target
    // that names no object, and the table's own faults.
    static std::vector<std::string> Check(const World& world, const PlaceGraph& graph);
    // Check on the current world's village, each fault logged as an error.
    static void CheckAndLog(const World& world);
};

}  // namespace kh
