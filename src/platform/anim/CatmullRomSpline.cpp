/*
 * Evaluates a smooth curve through control points and maps a length along it to a place on it. The
 * constructor samples the curve into lengths_, a table of running lengths; Locate searches that
 * table to turn a distance into a segment and t, which Evaluate and Derivative then use. With
 * fewer than two points the table stays empty, and the distance methods return early instead of
 * calling Locate.
 */
#include "platform/anim/CatmullRomSpline.h"

#include <algorithm>
#include <cmath>

namespace kh {

CatmullRomSpline::CatmullRomSpline(std::vector<Vec3> points, bool closed)
    : points_(std::move(points)), closed_(closed) {
    int segments = SegmentCount();
    if (segments == 0) return;
    lengths_.reserve(size_t(segments * kSamplesPerSegment + 1));
    lengths_.push_back(0);
    Vec3 previous = Evaluate(0, 0);
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vec3 p = Evaluate(s, float(k) / kSamplesPerSegment);
            // Entry i is the length up to sample i, with 16 samples a segment; entry 20 is segment
            // 1 at t 0.25. Locate relies on this layout.
            lengths_.push_back(lengths_.back() + Distance(previous, p));
            previous = p;
        }
    }
}

int CatmullRomSpline::SegmentCount() const {
    int n = int(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

Vec3 CatmullRomSpline::At(int index) const {
    int n = int(points_.size());
    // The second modulo is needed because % keeps the sign: with four points, index -1 gives 3.
    if (closed_) return points_[size_t(((index % n) + n) % n)];
    if (index < 0) return points_[0] * 2 - points_[1];
    if (index >= n) return points_[size_t(n - 1)] * 2 - points_[size_t(n - 2)];
    return points_[size_t(index)];
}

Vec3 CatmullRomSpline::Evaluate(int segment, float t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    Vec3 p0 = At(segment - 1), p1 = At(segment), p2 = At(segment + 1), p3 = At(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vec3 CatmullRomSpline::Derivative(int segment, float t) const {
    if (points_.size() < 2) return {};
    Vec3 p0 = At(segment - 1), p1 = At(segment), p2 = At(segment + 1), p3 = At(segment + 2);
    return ((p2 - p0) + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (2 * t) + (p1 * 3 - p0 - p2 * 3 + p3) * (3 * t * t)) * 0.5f;
}

float CatmullRomSpline::WrapDistance(float distance) const {
    float length = Length();
    if (length <= 0 || !std::isfinite(distance)) return 0;
    if (closed_) {
        // On a loop 10 long, -3 has remainder -3 and becomes 7.
        float d = std::fmod(distance, length);
        return d < 0 ? d + length : d;
    }
    return std::clamp(distance, 0.0f, length);
}

void CatmullRomSpline::Locate(float distance, int& segment, float& t) const {
    float d = WrapDistance(distance);
    // The first sample whose length passes d, then a straight-line share of that sample.
    size_t i = size_t(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
    // At the very end upper_bound returns one past the table; the clamp picks the last sample
    // pair, and the min below then gives the last segment with t 1.
    i = std::clamp<size_t>(i, 1, lengths_.size() - 1);
    float span = lengths_[i] - lengths_[i - 1];
    float share = span > 0 ? (d - lengths_[i - 1]) / span : 0.0f;
    // Half way between samples 20 and 21 gives u = 20.5 / 16 = 1.28125, so segment 1 and t
    // 0.28125.
    float u = (float(i - 1) + std::clamp(share, 0.0f, 1.0f)) / kSamplesPerSegment;
    segment = std::min(int(u), SegmentCount() - 1);
    t = u - float(segment);
}

Vec3 CatmullRomSpline::PointAtDistance(float distance) const {
    if (lengths_.empty()) return Evaluate(0, 0);
    int segment;
    float t;
    Locate(distance, segment, t);
    return Evaluate(segment, t);
}

Vec3 CatmullRomSpline::DirectionAtDistance(float distance) const {
    if (lengths_.empty()) return {};
    int segment;
    float t;
    Locate(distance, segment, t);
    return Derivative(segment, t).Normalized();
}

}  // namespace kh
