#pragma once
// An immutable picture made by code, shared between images: std::shared_ptr<const Sprite>.
// Pixels are RGBA8, row-major, row 0 at the TOP (as an image file reads); the renderer
// flips when it uploads. `border` (left, bottom, right, top, in pixels) marks the part
// that a Sliced image keeps unscaled at each edge (rounded panel corners).
// The renderer may cache its upload by `Id()`, which never repeats.
// A painted sprite (icons) keeps the code that made it and is painted again at the
// size it is drawn at, so it stays crisp on every screen. Its first painting waits for
// the first use of its pixels, so a start that never draws (headless) never pays for it.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace kh {

class Sprite {
public:
    // Paints width x height RGBA8 pixels, row 0 at the top.
    using Painter = std::function<std::vector<uint8_t>(int width, int height)>;

    // `pixels` must hold width * height * 4 bytes (a wrong size is logged and the
    // picture becomes transparent).
    Sprite(std::string name, int width, int height, std::vector<uint8_t> pixels, Vec4 border = {});

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const;
    // x, y in pixels from the top-left corner (clamped to the picture).
    Color PixelAt(int x, int y) const;
    Vec4 Border() const { return border_; }
    uint64_t Id() const { return id_; }
    bool IsPainted() const { return painter_ != nullptr; }
    // The picture for an element `width` x `height` pixels on screen: a painted sprite
    // painted again at that size (rounded up to a step, so that a pulsing button is not
    // repainted every frame; the last few sizes are kept), any other sprite itself.
    const Sprite& AtSize(float width, float height) const;

    // --- pictures made by code ---
    // Painted at width x height when its pixels are first wanted, and again by AtSize.
    static std::shared_ptr<const Sprite> Painted(std::string name, int width, int height, Painter painter);
    static std::shared_ptr<const Sprite> Solid(std::string name, Color color, int width = 4, int height = 4);
    // A filled disc with a soft one-pixel edge on a transparent square.
    static std::shared_ptr<const Sprite> Circle(std::string name, int diameter, Color color);
    // A filled rounded rectangle; its border is the corner radius, so it slices well.
    static std::shared_ptr<const Sprite> RoundedRect(std::string name, int width, int height, int radius, Color color);
    // A small icon from ASCII art: each string is a row, top row first; any character
    // other than ' ' and '.' is `ink`, the rest `paper`. Each cell becomes scale x scale
    // pixels. Rows shorter than the longest are padded with paper.
    static std::shared_ptr<const Sprite> FromMask(std::string name, std::initializer_list<std::string_view> rows,
                                                  Color ink, Color paper = Color::Clear(), int scale = 1);
    static std::shared_ptr<const Sprite> FromMask(std::string name, const std::vector<std::string>& rows, Color ink,
                                                  Color paper = Color::Clear(), int scale = 1);

private:
    Sprite(std::string name, int width, int height, std::shared_ptr<const Painter> painter);
    void CheckSize() const;

    std::string name_;
    int width_ = 0, height_ = 0;
    mutable std::once_flag painted_;
    mutable std::vector<uint8_t> pixels_;
    Vec4 border_;
    uint64_t id_;
    std::shared_ptr<const Painter> painter_;
    mutable std::vector<std::unique_ptr<Sprite>> sizes_;  // most recently used last
};

}  // namespace kh
