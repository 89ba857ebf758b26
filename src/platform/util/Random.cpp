/*
 * Draws from one Mersenne Twister, created on first use and shared by all callers, so a replay
 * after Seed() needs the same draws in the same order.
 */
#include "platform/util/Random.h"

#include <algorithm>
#include <random>

namespace kh {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Dividing by the largest draw, not one past it, makes 1 reachable.
double UnitInclusive() {
    return double(Engine()()) / double(std::mt19937::max());
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without a draw, leaving the sequence where it was.
    if (minInclusive >= maxExclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    double a = minInclusive, b = maxInclusive;
    // Works with reversed bounds too; the clamp orders them and absorbs rounding.
    double r = a + (b - a) * UnitInclusive();
    return float(std::clamp(r, std::min(a, b), std::max(a, b)));
}

float Random::Value() {
    return float(UnitInclusive());
}

}  // namespace kh
