#pragma once
// The game's one random sequence. Seed it to replay a run; otherwise it starts from the
// device's entropy.
#include <cstdint>

namespace kh {

class Random {
public:
    static void Seed(uint32_t seed);
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A real number in [minInclusive, maxInclusive], both ends possible.
    static float Range(float minInclusive, float maxInclusive);
    // A real number in [0, 1], both ends possible.
    static float Value();
};

}  // namespace kh
