#include <gtest/gtest.h>

#include "platform/util/PlaceGraph.h"

using namespace kh;

namespace {

// A square of roads with a short cut that is not a road: routes follow links only.
//   NW ---- NE
//   |        |
//   SW ---- SE     Shop hangs off SE; Island has no road.
PlaceGraph Square() {
    return PlaceGraph({{"SW", {0, 0}, ""},
                       {"SE", {100, 0}, ""},
                       {"NE", {100, 100}, ""},
                       {"NW", {0, 100}, ""},
                       {"Shop", {104, 2}, "Counter"},
                       {"Island", {50, 50}, "Tree"}},
                      {{"SW", "SE"}, {"SE", "NE"}, {"NE", "NW"}, {"NW", "SW"}, {"SE", "Shop"}});
}

TEST(PlaceGraph, RoutesRunFromTheNearestNodeAlongTheShortestChainOfRoads) {
    PlaceGraph g = Square();
    std::vector<Vec2> points;
    std::string error;
    ASSERT_TRUE(g.Route({1, 99}, "Shop", points, error)) << error;
    // From the north-west corner both ways round are 200 m; the chain must end at the shop.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front(), (Vec2{0, 100}));
    EXPECT_EQ(points.back(), (Vec2{104, 2}));
    ASSERT_TRUE(g.Route({90, 10}, "NE", points, error)) << error;
    EXPECT_EQ(points, (std::vector<Vec2>{{100, 0}, {100, 100}}));
    ASSERT_TRUE(g.Route({104, 2}, "Shop", points, error));
    EXPECT_EQ(points, (std::vector<Vec2>{{104, 2}}));

    EXPECT_FALSE(g.Route({0, 0}, "Island", points, error));
    EXPECT_EQ(error, "no road leads from SW to Island");
    EXPECT_FALSE(g.Route({0, 0}, "Market", points, error));
    EXPECT_EQ(error, "no place named 'Market'");
}

TEST(PlaceGraph, FaultsNameRepeatedPlacesAndRoadsToNowhere) {
    PlaceGraph g({{"A", {0, 0}, ""}, {"A", {1, 0}, ""}}, {{"A", "B"}});
    EXPECT_EQ(g.Faults(),
              (std::vector<std::string>{"place 'A' is listed twice", "a road joins 'B', which is no place"}));
    EXPECT_TRUE(Square().Faults().empty());
}

}  // namespace
