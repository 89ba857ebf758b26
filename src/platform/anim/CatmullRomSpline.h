#pragma once
// A smooth curve through a list of points (uniform Catmull-Rom), measured by length so
// that a walker can move along it at an even speed. A closed curve runs from the last
// point back to the first; an open one has its end tangents mirrored from the
// neighbouring point. With one point the curve is that point; with none it is the origin.
#include <vector>

#include "platform/base/Math.h"

namespace kh {

class CatmullRomSpline {
public:
    CatmullRomSpline() = default;
    CatmullRomSpline(std::vector<Vec3> points, bool closed);

    const std::vector<Vec3>& Points() const { return points_; }
    bool Closed() const { return closed_; }
    int SegmentCount() const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    // Point `t` in [0, 1] of segment `segment` (which runs from point segment to the next).
    Vec3 Evaluate(int segment, float t) const;
    Vec3 Derivative(int segment, float t) const;
    // By length along the curve: wraps round a closed curve, clamps to the ends of an open one.
    Vec3 PointAtDistance(float distance) const;
    // Unit direction of travel there (zero where the curve has no direction).
    Vec3 DirectionAtDistance(float distance) const;
    // Where `distance` lands on the curve after wrapping or clamping.
    float WrapDistance(float distance) const;

private:
    static constexpr int kSamplesPerSegment = 16;
    Vec3 At(int index) const;  // control point, with wrap-around or mirrored ends
    void Locate(float distance, int& segment, float& t) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    std::vector<float> lengths_;  // length from the start at each sample along the curve
};

}  // namespace kh
