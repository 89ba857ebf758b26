/*
 * Builds RGBA8 pictures, either with their pixels filled at once or with a painter that runs when
 * they are first needed. Pixels paints the nominal size once; AtSize paints other sizes and keeps
 * the recent ones. CheckSize follows both routes, so readers can index width x height x 4 bytes
 * without further tests.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/base/Log.h"

namespace kh {

namespace {

// Counts from 1, and the atomic increment gives sprites made on different threads different ids.
uint64_t NextSpriteId() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

// Clamping first keeps the rounded result within a byte; 0.5 becomes 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

// The caller keeps x and y inside the picture. The index is computed in size_t so that large
// pictures do not overflow int.
void Put(std::vector<uint8_t>& px, int width, int x, int y, Color c) {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    px[i] = ToByte(c.r);
    px[i + 1] = ToByte(c.g);
    px[i + 2] = ToByte(c.b);
    px[i + 3] = ToByte(c.a);
}

// Coverage in [0, 1] of a pixel centre at distance `d` from an edge at `radius`, with a
// one-pixel soft edge so discs and corners do not look jagged.
float Coverage(float d, float radius) { return Clamp01(radius - d + 0.5f); }

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels, Vec4 border)
    : name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(pixels)),
      border_(border), id_(NextSpriteId()) {
    // A bad side is stored as 1, so 4 bytes passed with a 0 x 1 size would otherwise match and go
    // unreported.
    if (width <= 0 || height <= 0) pixels_.clear();  // reported as a wrong size below
    CheckSize();
    // Spends the once flag, since this sprite has no painter and Pixels would otherwise try to
    // call it.
    std::call_once(painted_, [] {});
}

// Leaves the once flag unspent and the pixels empty; the first Pixels call fills them.
Sprite::Sprite(std::string name, int width, int height, std::shared_ptr<const Painter> painter)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      id_(NextSpriteId()),
      painter_(std::move(painter)) {}

// Replaces a buffer of the wrong length with zeros, so a faulty painter costs a blank picture and
// not a read past the end.
void Sprite::CheckSize() const {
    size_t want = size_t(width_) * size_t(height_) * 4;
    if (pixels_.size() != want) {
        Log::Error("Sprite '" + name_ + "': " + std::to_string(pixels_.size()) + " bytes for " +
                   std::to_string(width_) + "x" + std::to_string(height_) + "; using a transparent picture");
        pixels_.assign(want, 0);
    }
}

const std::vector<uint8_t>& Sprite::Pixels() const {
    // Threads arriving during the first painting wait for it to finish. If the painter throws, the
    // flag stays unspent and the next call tries again.
    std::call_once(painted_, [this] {
        pixels_ = (*painter_)(width_, height_);
        CheckSize();
    });
    return pixels_;
}

// Coordinates outside the picture read the nearest edge pixel. The first call may run the painter.
Color Sprite::PixelAt(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const auto& px = Pixels();
    size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, px[i + 3] / 255.0f};
}

namespace {

constexpr size_t kKeptSizes = 4;

// Sizes are rounded up to a multiple of 8 pixels (16 above 128): a tenth of a step
// blurs nothing the eye sees, and small size changes reuse one painting.
int SizeStep(float pixels) {
    // 90.2 becomes 91, then 96; 130 becomes 144. Zero and negative sizes count as 1 and end at 8.
    int n = std::max(1, int(std::ceil(pixels)));
    int step = n > 128 ? 16 : 8;
    return (n + step - 1) / step * step;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Painted(std::string name, int width, int height, Painter painter) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The constructor that defers is private, so make_shared cannot reach it.
    return std::shared_ptr<const Sprite>(
        new Sprite(std::move(name), width, height, std::make_shared<const Painter>(std::move(painter))));
}

// A sprite without a painter returns itself at any size. A reference to a kept size lasts until
// that size is dropped, so callers should not hold it across further calls with other sizes.
const Sprite& Sprite::AtSize(float width, float height) const {
    if (!painter_) return *this;
    const int w = SizeStep(width), h = SizeStep(height);
    if (w == width_ && h == height_) return *this;
    for (size_t i = 0; i < sizes_.size(); ++i)
        if (sizes_[i]->width_ == w && sizes_[i]->height_ == h) {
            // Moves the match to the back, which keeps the least recently used size in front: A B
            // C D with a hit on B becomes A C D B. Only the owning pointers move, so references to
            // the sprites stay valid.
            std::rotate(sizes_.begin() + long(i), sizes_.begin() + long(i) + 1, sizes_.end());
            return *sizes_.back();
        }
    // Dropping the front entry before adding keeps the list within kKeptSizes.
    if (sizes_.size() >= kKeptSizes) sizes_.erase(sizes_.begin());
    // Painted at once through the public constructor, so the copy has its own id and no painter,
    // and its own AtSize returns itself.
    sizes_.push_back(std::make_unique<Sprite>(name_, w, h, (*painter_)(w, h), border_));
    return *sizes_.back();
}

std::shared_ptr<const Sprite> Sprite::Solid(std::string name, Color color, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Put(px, width, x, y, color);
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(px));
}

std::shared_ptr<const Sprite> Sprite::Circle(std::string name, int diameter, Color color) {
    diameter = std::max(diameter, 1);
    std::vector<uint8_t> px(size_t(diameter) * size_t(diameter) * 4);
    float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            // Measured from the pixel's centre. With diameter 4 the corner pixel lies 2.12 from
            // the middle, so its coverage is 0.38.
            float d = Vec2(x + 0.5f - r, y + 0.5f - r).Length();
            Color c = color;
            c.a *= Coverage(d, r);
            Put(px, diameter, x, y, c);
        }
    return std::make_shared<const Sprite>(std::move(name), diameter, diameter, std::move(px));
}

std::shared_ptr<const Sprite> Sprite::RoundedRect(std::string name, int width, int height, int radius, Color color) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Half the short side is the limit that keeps rr <= width - rr and rr <= height - rr, which
    // the clamps below require.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    float rr = float(radius);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance from the pixel centre to the inner rectangle the corners round off.
            float cx = std::clamp(x + 0.5f, rr, width - rr);
            float cy = std::clamp(y + 0.5f, rr, height - rr);
            float d = Vec2(x + 0.5f - cx, y + 0.5f - cy).Length();
            Color c = color;
            // With radius 0 the distance is 0 everywhere and Coverage would return 0.5, halving
            // the alpha of the whole picture.
            if (radius > 0) c.a *= Coverage(d, rr);
            Put(px, width, x, y, c);
        }
    // The border equals the radius on all four sides, marking off the rounded corners.
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(px), Vec4{rr, rr, rr, rr});
}

std::shared_ptr<const Sprite> Sprite::FromMask(std::string name, const std::vector<std::string>& rows, Color ink,
                                               Color paper, int scale) {
    scale = std::max(scale, 1);
    // Starting at 1 makes an empty mask a single cell of paper.
    size_t cols = 1;
    for (const auto& r : rows) cols = std::max(cols, r.size());
    int width = int(cols) * scale;
    int height = int(std::max<size_t>(rows.size(), 1)) * scale;
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division gives each character a scale x scale block: at scale 3, x 0..2 read
            // column 0.
            size_t row = size_t(y / scale), col = size_t(x / scale);
            // Rows shorter than the widest are filled out with paper.
            char ch = row < rows.size() && col < rows[row].size() ? rows[row][col] : ' ';
            Put(px, width, x, y, ch == ' ' || ch == '.' ? paper : ink);
        }
    return std::make_shared<const Sprite>(std::move(name), width, height, std::move(px));
}

std::shared_ptr<const Sprite> Sprite::FromMask(std::string name, std::initializer_list<std::string_view> rows,
                                               Color ink, Color paper, int scale) {
    std::vector<std::string> copy;
    copy.reserve(rows.size());
    for (auto r : rows) copy.emplace_back(r);
    return FromMask(std::move(name), copy, ink, paper, scale);
}

}  // namespace kh
