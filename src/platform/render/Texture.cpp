/*
 * Fills RGBA8 pictures by formula or from rasterized text and keeps the bytes for a later upload.
 * Most generators here compute their bytes at once, while Noise stores a function that the first
 * call to Pixels() runs. Either way Pixels() hands out exactly width * height * 4 bytes, the size
 * the upload code counts on. Each generator writes its pixels through Put, which turns float
 * colours into bytes.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"
#include "platform/render/Font.h"

namespace kh {

namespace {

void Put(std::vector<uint8_t>& px, size_t i, Color c) {
    px[i * 4 + 0] = uint8_t(Clamp01(c.r) * 255.0f + 0.5f);
    px[i * 4 + 1] = uint8_t(Clamp01(c.g) * 255.0f + 0.5f);
    px[i * 4 + 2] = uint8_t(Clamp01(c.b) * 255.0f + 0.5f);
    px[i * 4 + 3] = uint8_t(Clamp01(c.a) * 255.0f + 0.5f);
}

}  // namespace

// Unsigned arithmetic wraps by definition, so negative coordinates hash the same everywhere. The
// low 16 bits over 65535 reach both 0 and 1.
float Texture::Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Texture::PeriodicNoise(float x, float y, int period, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // Eases the fraction so the slope is zero at cell borders and no creases show: 0.25 becomes
    // 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // `%` keeps the sign in C++, so the remainder is shifted and taken again: with period 4, -1
    // gives -1 + 4 = 3. The period must not be 0.
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, bool smooth)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)), smooth_(smooth) {
    // Short data is padded with 255 (opaque white) and surplus data is cut.
    rgba_.resize(size_t(width_) * size_t(height_) * 4, 255);
    // Spends the flag, so Pixels() goes straight to the bytes given here.
    std::call_once(made_, [] {});
}

Texture::Texture(std::string name, int width, int height, std::function<std::vector<uint8_t>()> make, bool smooth)
    : name_(std::move(name)), width_(width), height_(height), make_(std::move(make)), smooth_(smooth) {}

const std::vector<uint8_t>& Texture::Pixels() const {
    // Threads that arrive during the first call wait for it to finish. If make_ throws, the flag
    // stays unspent and the next call tries again.
    std::call_once(made_, [this] {
        if (make_) rgba_ = make_();
        make_ = nullptr;
        rgba_.resize(size_t(width_) * size_t(height_) * 4, 255);
    });
    return rgba_;
}

Texture::~Texture() { detail::Release(gpu_); }

std::shared_ptr<const Texture> Texture::Checker(int size, int cells, Color a, Color b) {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
    // Both max calls guard divisions: `cells` of 0 counts as 1, and more cells than pixels still
    // gives a cell of 1.
    int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) Put(px, size_t(y) * size_t(size) + size_t(x), ((x / cell + y / cell) & 1) ? b : a);
    return std::make_shared<Texture>("Checker", size, size, std::move(px), false);
}

std::shared_ptr<const Texture> Texture::Noise(int size, float frequency, Color a, Color b, uint32_t seed) {
    // Captures by value, because the function runs after Noise has returned.
    auto make = [=] {
        std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
        // A whole number of cells makes opposite edges meet: a frequency of 6.7 becomes 6.
        int period = std::max(1, int(frequency));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float u = float(x) / float(size) * float(period), v = float(y) / float(size) * float(period);
                // The weights add up to 1, so n stays in 0..1. Each octave's period grows with its
                // frequency, so all three repeat at the picture's edge.
                float n = 0.55f * PeriodicNoise(u, v, period, seed) +
                          0.3f * PeriodicNoise(u * 2, v * 2, period * 2, seed + 7) +
                          0.15f * PeriodicNoise(u * 4, v * 4, period * 4, seed + 13);
                Put(px, size_t(y) * size_t(size) + size_t(x), Color::Lerp(a, b, n));
            }
        return px;
    };
    return std::make_shared<Texture>("Noise", size, size, std::function<std::vector<uint8_t>()>(make), true);
}

std::shared_ptr<const Texture> Texture::Stripes(int size, int rows, Color fill, Color seam) {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
    // At least two rows a band leaves room for a seam and some fill. Size 256 with 8 rows gives
    // bands of 32, of which 32 / 10 = 3 are seam.
    int band = std::max(2, size / std::max(1, rows));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int inBand = y % band;
            // x / 3 gives three neighbouring pixels the same shade, drawing the grain out
            // sideways.
            float grain = 0.92f + 0.08f * Hash(x / 3, y, 5);
            Color c = inBand < std::max(1, band / 10) ? seam : fill * grain;
            c.a = 1;
            Put(px, size_t(y) * size_t(size) + size_t(x), c);
        }
    return std::make_shared<Texture>("Stripes", size, size, std::move(px), true);
}

std::shared_ptr<const Texture> Texture::FromText(std::string_view text, float pixelSize, Color colour) {
    Font& font = Font::Default(true);
    const std::vector<std::string_view> lines = Font::SplitLines(text);
    std::string name = "Text:" + std::string(text);
    // Written as a negated >= so that NaN is turned away too.
    if (!font.IsLoaded() || !(pixelSize >= 1))
        return std::make_shared<Texture>(std::move(name), 1, 1, std::vector<uint8_t>(4, 0), true);
    float widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, font.MeasureWidth(line, pixelSize));
    const int margin = std::max(2, int(std::ceil(pixelSize / 8)));
    const int width = int(std::ceil(widest)) + 2 * margin;
    const int height = int(std::ceil(font.LineHeight(pixelSize) * float(lines.size()))) + 2 * margin;
    std::vector<float> coverage;
    font.Rasterize(lines, pixelSize, width, height, coverage);

    // The colour goes under every pixel, ink or not, so filtering at the edges never
    // blends in a dark fringe; only the alpha carries the letters.
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = colour;
            c.a = colour.a * coverage[size_t(height - 1 - y) * size_t(width) + size_t(x)];  // rows bottom-up
            Put(px, size_t(y) * size_t(width) + size_t(x), c);
        }
    return std::make_shared<Texture>(std::move(name), width, height, std::move(px), true);
}

}  // namespace kh
