#pragma once
// A picture made by code (RGBA8, rows bottom-up as texture coordinates run), shared
// and immutable once built. Materials may carry one; its GPU copy is made on first draw.
// The pixels of a deferred picture are made on first use, so a start that never draws
// (headless) never pays for the village's generated textures.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/render/detail/GpuSlots.h"

namespace kh {

class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, bool smooth = true);
    Texture(std::string name, int width, int height, std::function<std::vector<uint8_t>()> make, bool smooth = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Smooth() const { return smooth_; }
    const std::vector<uint8_t>& Pixels() const;

    // Two-colour checkerboard of `cells` squares a side.
    static std::shared_ptr<const Texture> Checker(int size, int cells, Color a, Color b);
    // Soft value noise between two colours (grass, ground, plaster); repeats seamlessly.
    static std::shared_ptr<const Texture> Noise(int size, float frequency, Color a, Color b, uint32_t seed = 1);
    // Horizontal courses (planks, bricks, logs): `rows` bands with a darker seam.
    static std::shared_ptr<const Texture> Stripes(int size, int rows, Color fill, Color seam);
    // A line of text (or several, cut at '\n') in the interface's bold font at `pixelSize`,
    // in `colour` on a transparent ground, just large enough for the ink and a small margin.
    // Without a font it is a transparent 1 x 1.
    static std::shared_ptr<const Texture> FromText(std::string_view text, float pixelSize, Color colour);

    // The building blocks of the patterns above, for pictures made elsewhere: a hash of a
    // lattice point in 0..1, and smooth value noise repeating every `period` lattice cells.
    static float Hash(int x, int y, uint32_t seed);
    static float PeriodicNoise(float x, float y, int period, uint32_t seed);

    detail::GpuTextureSlot& Gpu() const { return gpu_; }

private:
    std::string name_;
    int width_, height_;
    mutable std::function<std::vector<uint8_t>()> make_;
    mutable std::once_flag made_;
    mutable std::vector<uint8_t> rgba_;
    bool smooth_;
    mutable detail::GpuTextureSlot gpu_;
};

}  // namespace kh
