#pragma once
// Named places for scripted walkers and tests, read by no game component: where a
// player stands to use a place (its approach point on the ground, x and z), the object
// the player faces there, and the road crossings that join places into walkable routes.
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace kh {

struct Place {
    std::string name;
    Vec2 approach;           // world x, z
    std::string lookTarget;  // an object name or path; empty for a road crossing
    // A place on something that moves (a car's door): the approach point is this offset in
    // the look target's frame wherever the target stands; `approach` is where it starts.
    bool followsTarget = false;
    Vec3 targetOffset{};
};

class PlaceGraph {
public:
    PlaceGraph() = default;
    PlaceGraph(std::vector<Place> places, std::vector<std::pair<std::string, std::string>> links);

    const std::vector<Place>& Places() const { return places_; }
    const std::vector<std::pair<std::string, std::string>>& Links() const { return links_; }
    const Place* Find(const std::string& name) const;

    // The points to walk through from `from` to the approach point of `to`: onto the
    // nearest place or crossing, then the shortest chain of links. False with `error`
    // for an unknown place or one that no link reaches.
    bool Route(Vec2 from, const std::string& to, std::vector<Vec2>& points, std::string& error) const;
    // Faults of the table itself: repeated names, links naming no place.
    std::vector<std::string> Faults() const;

private:
    int IndexOf(const std::string& name) const;

    std::vector<Place> places_;
    std::vector<std::pair<std::string, std::string>> links_;
};

}  // namespace kh
