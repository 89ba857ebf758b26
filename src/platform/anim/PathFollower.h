#pragma once
// Moves its object along an authored path (a Catmull-Rom curve through `points`, world
// positions) at `speed` metres per second of game time, turning it about the vertical
// to face the way it goes. `follow` is the on/off switch: switched off (or with the
// component disabled) the object stays put and keeps its place on the path, and
// following on again goes on from there. The object is put on the path at
// `startDistance` when it starts. A closed path loops; an open one stops at its end.
#include <vector>

#include "platform/anim/CatmullRomSpline.h"
#include "platform/core/Component.h"

namespace kh {

class PathFollower : public Component {
public:
    KH_COMPONENT(PathFollower)

    std::vector<Vec3> points;
    bool closed = true;
    float speed = 1.5f;  // negative walks the path backwards
    bool follow = true;
    bool faceDirection = true;
    float startDistance = 0;

    // Metres along the path.
    float Distance() const { return distance_; }
    // Puts the object at `distance` along the path now.
    void SetDistance(float distance);
    float Length();
    // An open path's follower has arrived at its last point.
    bool ReachedEnd();
    const CatmullRomSpline& Spline();

    void Start() override;
    void Update() override;

private:
    void Place();

    CatmullRomSpline spline_;
    float distance_ = 0;
};

}  // namespace kh
