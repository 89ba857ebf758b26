#pragma once
// Smooth deterministic noise for camera sway and other organic wobble.

namespace kh {

class Noise {
public:
    // Two-dimensional improved Perlin noise scaled to [0, 1]. Repeats every 256 units;
    // reads 0.5 at whole-number coordinates.
    static float Perlin(float x, float y);
};

}  // namespace kh
