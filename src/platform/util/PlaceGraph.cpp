/*
 * Keeps a table of places joined by two-way links and answers lookups and shortest walks over it.
 * Links refer to places by name, resolved by a linear search in which the first match wins. The
 * constructor accepts any table: Faults() reports repeated names and dangling links, while Route()
 * passes over a link whose other end is unknown.
 */
#include "platform/util/PlaceGraph.h"

#include <algorithm>
#include <limits>
#include <set>

namespace kh {

PlaceGraph::PlaceGraph(std::vector<Place> places, std::vector<std::pair<std::string, std::string>> links)
    : places_(std::move(places)), links_(std::move(links)) {}

int PlaceGraph::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < places_.size(); ++i)
        if (places_[i].name == name) return int(i);
    return -1;
}

const Place* PlaceGraph::Find(const std::string& name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &places_[size_t(i)];
}

// `points` is cleared even when the call fails, and `error` is written only then. The result
// begins at the chosen starting place, not at `from` itself.
bool PlaceGraph::Route(Vec2 from, const std::string& to, std::vector<Vec2>& points,
                       std::string& error) const {
    points.clear();
    int goal = IndexOf(to);
    if (goal < 0) return error = "no place named '" + to + "'", false;
    // A goal was found, so the table is not empty and index 0 is valid. On equal distances the
    // earlier place stays.
    int start = 0;
    for (size_t i = 1; i < places_.size(); ++i)
        if ((places_[i].approach - from).Length() < (places_[size_t(start)].approach - from).Length())
            start = int(i);

    // Dijkstra over a few dozen nodes: plain arrays beat any cleverness here.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> dist(places_.size(), inf);
    std::vector<int> previous(places_.size(), -1);
    std::vector<bool> done(places_.size(), false);
    dist[size_t(start)] = 0;
    for (;;) {
        int u = -1;
        for (size_t i = 0; i < places_.size(); ++i)
            if (!done[i] && dist[i] < inf && (u < 0 || dist[i] < dist[size_t(u)])) u = int(i);
        // Link lengths are never negative, so once the goal is the nearest open node its distance
        // is final. No node left means that the rest is unreachable.
        if (u < 0 || u == goal) break;
        done[size_t(u)] = true;
        for (const auto& [a, b] : links_) {
            // Either end may match, which makes each link walkable in both directions.
            int v = a == places_[size_t(u)].name   ? IndexOf(b)
                    : b == places_[size_t(u)].name ? IndexOf(a)
                                                   : -1;
            if (v < 0) continue;
            float d = dist[size_t(u)] + (places_[size_t(v)].approach - places_[size_t(u)].approach).Length();
            if (d < dist[size_t(v)]) {
                dist[size_t(v)] = d;
                previous[size_t(v)] = u;
            }
        }
    }
    if (dist[size_t(goal)] == inf)
        return error = "no road leads from " + places_[size_t(start)].name + " to " + to, false;
    // The start keeps -1 as its predecessor and ends the walk back; if it is also the goal, the
    // route is that single point.
    for (int i = goal; i >= 0; i = previous[size_t(i)]) points.push_back(places_[size_t(i)].approach);
    std::reverse(points.begin(), points.end());
    return true;
}

std::vector<std::string> PlaceGraph::Faults() const {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    // The first entry of a name passes and each later one is reported, so a name listed three
    // times gives two faults.
    for (const Place& p : places_)
        if (!seen.insert(p.name).second) faults.push_back("place '" + p.name + "' is listed twice");
    for (const auto& [a, b] : links_)
        for (const std::string& end : {a, b})
            if (IndexOf(end) < 0) faults.push_back("a road joins '" + end + "', which is no place");
    return faults;
}

}  // namespace kh
