#pragma once
#include <array>
#include <cstdint>

namespace kh::detail {

// Which pairs of layers collide; all of them by default.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(0xFFFFFFFFu); }
    bool Collides(int a, int b) const { return Valid(a) && Valid(b) && (rows_[size_t(a)] >> b & 1u); }
    // The layers that `layer` collides with, as a mask.
    uint32_t Mask(int layer) const { return Valid(layer) ? rows_[size_t(layer)] : 0; }
    void Ignore(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b)) return;
        Set(a, b, !ignore);
        Set(b, a, !ignore);
    }

private:
    static bool Valid(int l) { return l >= 0 && l < 32; }
    void Set(int a, int b, bool on) {
        if (on)
            rows_[size_t(a)] |= 1u << b;
        else
            rows_[size_t(a)] &= ~(1u << b);
    }
    std::array<uint32_t, 32> rows_{};
};

}  // namespace kh::detail
