/*
 * Turns a pair of coordinates into a repeatable value by blending four gradient contributions, one
 * from each corner of the surrounding unit cell. The permutation table picks each corner's
 * gradient, and eased weights mix the results first along x, then along y. Nothing is stored
 * between calls, so equal inputs give equal results.
 */
#include "platform/util/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kh {
namespace {

// The reference permutation of improved noise, so the pattern is the same on every device.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps sums past the table's end: 256 reads entry 0.
int Hash(int i) {
    return kPermutation[i & 255];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without a crease.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Lerp(double a, double b, double t) {
    return a + t * (b - a);
}

// The gradient set of improved noise taken at z = 0.
double Grad(int hash, double x, double y) {
    int h = hash & 15;
    double u = h < 8 ? x : y;
    // With z at 0, some hashes keep one term: 6 gives x alone, while 14 gives y - x.
    double v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

float Noise::Perlin(float x, float y) {
    double fx = std::floor(double(x)), fy = std::floor(double(y));
    // Flooring before the mask keeps negatives continuous: x = -0.25 gives cell 255 and dx 0.75.
    int xi = int(int64_t(fx) & 255), yi = int(int64_t(fy) & 255);
    double dx = double(x) - fx, dy = double(y) - fy;
    double u = Fade(dx), v = Fade(dy);
    int a = Hash(xi) + yi, b = Hash(xi + 1) + yi;
    double n = Lerp(Lerp(Grad(Hash(a), dx, dy), Grad(Hash(b), dx - 1, dy), u),
                    Lerp(Grad(Hash(a + 1), dx, dy - 1), Grad(Hash(b + 1), dx - 1, dy - 1), u), v);
    // Maps -1..1 onto 0..1; the clamp absorbs any rounding overshoot.
    return float(std::clamp((n + 1.0) * 0.5, 0.0, 1.0));
}

}  // namespace kh
