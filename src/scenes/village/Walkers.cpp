// Villagers strolling round the centre and along the pavements; each stops for whoever
// stands in the way ahead of it.
#include <cmath>
#include <vector>

#include "platform/anim/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "props/StopOnTrigger.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/PeopleData.h"
#include "scenes/village/VillageScene.h"
#include "scenes/village/VillagerKit.h"

namespace kh::village {
namespace {

// Points about a metre apart: the path's curve runs straight through evenly spaced points
// on a line and turns round the ends of a back-and-forth walk without swinging wide.
std::vector<Vec3> RoutePoints(const Walker& w) {
    std::vector<Vec3> points;
    auto add = [&](Vec2 p) { points.push_back(OnGround(p)); };
    if (w.route == WalkerRoute::Loop) {
        const int count = std::max(12, int(2 * kPi * w.radius));
        for (int i = 0; i < count; ++i) {
            float a = 2 * kPi * float(i) / float(count);
            add({w.from.x + w.radius * std::sin(a), w.from.y + w.radius * std::cos(a)});
        }
        return points;
    }
    const Vec2 way = w.to - w.from;
    const float length = way.Length();
    const Vec2 along = way * (1 / length);
    const Vec2 right{along.y, -along.x};  // the walker's right as it goes out
    const int steps = std::max(1, int(std::round(length)));
    for (int i = 0; i <= steps; ++i) add(w.from + way * (float(i) / float(steps)));
    // Half a circle of 0.5 m round each end joins the two lines: from `end`, bulging
    // `ahead`, over to the other line on the `side`.
    auto turn = [&](Vec2 end, Vec2 ahead, Vec2 side) {
        const Vec2 centre = end + side * 0.5f;
        for (float a : {60.0f, 120.0f}) {
            float r = a * kDeg2Rad;
            add(centre + ahead * (0.5f * std::sin(r)) - side * (0.5f * std::cos(r)));
        }
    };
    turn(w.to, along, right);
    for (int i = steps; i >= 0; --i) add(w.from + way * (float(i) / float(steps)) + right);
    turn(w.from + right, along * -1, right * -1);
    return points;
}

}  // namespace

void BuildWalkers(SceneBuilder& b, Village&) {
    for (const Walker& w : kWalkers) {
        const std::vector<Vec3> points = RoutePoints(w);
        SceneNode root = b.Root(std::string("Walker_") + w.name).KeyName().At(points.front());
        auto& follower = root.Add<PathFollower>();
        follower.points = points;
        follower.closed = true;
        follower.speed = kWalkerSpeed;
        follower.startDistance = w.startAlong;
        BuildWalkingFigure(root, w.shirt, w.trousers);
        auto& body = root.Add<CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.75f;
        body.center = {0, 0.88f, 0};

        SceneNode ahead =
            root.Child("WayAhead").At({0, kWayAheadSize.y / 2, 0.3f + kWayAheadGap + kWayAheadSize.z / 2});
        auto& volume = ahead.Add<BoxCollider>();
        volume.size = kWayAheadSize;
        volume.SetTrigger(true);
        ahead.Add<StopOnTrigger>();
    }
}

}  // namespace kh::village
