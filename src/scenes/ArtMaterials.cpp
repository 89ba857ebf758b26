/*
 * Makes the village's materials, with pictures computed in code instead of loaded. A shade
 * function turns a point of the picture into a colour, Picture() wraps that function in a texture,
 * and Textured() ties the texture to a material together with its size in metres. The fixed
 * surfaces live in function-local statics, so callers share one object and a change to it shows
 * wherever it is used. Sign() and Lettering() make theirs per text and keep them in maps for the
 * rest of the run.
 */
#include "scenes/ArtMaterials.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace kh {
namespace {

constexpr int kSize = 256;

// Fractal noise over the picture (u, v in 0..1), repeating seamlessly.
float Fractal(float u, float v, int period, uint32_t seed) {
    // Scale and period double together from layer to layer, so the layers all still wrap as u or v
    // goes from 0 to 1. The weights add up to 1, which keeps the sum within the noise's own range.
    return 0.55f * Texture::PeriodicNoise(u * float(period), v * float(period), period, seed) +
           0.3f * Texture::PeriodicNoise(u * float(period * 2), v * float(period * 2), period * 2, seed + 7) +
           0.15f * Texture::PeriodicNoise(u * float(period * 4), v * float(period * 4), period * 4, seed + 13);
}

// A picture from a brightness-and-colour function of (u, v) in 0..1, rows bottom-up,
// made when it is first drawn.
std::shared_ptr<const Texture> Picture(const char* name, Color (*shade)(float, float, int, int)) {
    auto make = [shade] {
        std::vector<uint8_t> px(size_t(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Sampling at pixel centres keeps u and v strictly between 0 and 1 (1/512 to
                // 511/512), so int(v * 12) in a shade function never reaches 12.
                Color c = shade((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize, x, y);
                uint8_t* p = &px[(size_t(y) * kSize + size_t(x)) * 4];
                p[0] = uint8_t(Clamp01(c.r) * 255 + 0.5f);
                p[1] = uint8_t(Clamp01(c.g) * 255 + 0.5f);
                p[2] = uint8_t(Clamp01(c.b) * 255 + 0.5f);
                p[3] = uint8_t(Clamp01(c.a) * 255 + 0.5f);
            }
        return px;
    };
    return std::make_shared<Texture>(name, kSize, kSize, std::function<std::vector<uint8_t>()>(make), true);
}

Color Grey(float v) { return {v, v, v, 1}; }

// Eight logs a picture: round in section (lit on top, shaded under), dark chinks between.
Color LogShade(float u, float v, int, int) {
    // At v = 0.3 course is 2.4: the third log from the bottom, 0.4 of the way up it.
    float course = v * 8, inLog = course - std::floor(course);
    float round = std::sin(inLog * kPi);
    float grain = 0.9f + 0.1f * Fractal(u * 0.25f, v * 4, 8, 3 + uint32_t(course));
    float light = (0.45f + 0.55f * std::sqrt(round)) * (0.85f + 0.15f * inLog) * grain;
    // round drops below 0.18 in about the lowest and highest 6 % of a log, so two neighbours form
    // a chink some 3 cm high at 0.25 m a log.
    if (round < 0.18f) light *= 0.45f;  // the moss-filled chink
    return Grey(light);
}

// Ten upright boards a picture, each a slightly different tone, with dark gaps.
Color PlankShade(float u, float v, int, int) {
    float board = u * 10, inBoard = board - std::floor(board);
    float tone = 0.82f + 0.18f * Texture::Hash(int(board), 0, 11);
    float grain = 0.88f + 0.12f * Fractal(u * 4, v * 0.3f, 8, 5);
    // The gap is 6 % of a board, 12 mm at 0.2 m a board.
    float light = tone * grain * (inBoard < 0.06f ? 0.45f : 1.0f);
    return Grey(light);
}

Color PlasterShade(float u, float v, int x, int y) {
    float n = Fractal(u, v, 6, 17);
    float speck = Texture::Hash(x, y, 23) > 0.97f ? 0.9f : 1.0f;
    return Grey((0.86f + 0.14f * n) * speck);
}

// Twelve courses of four bricks in running bond; mortar is light, bricks vary in tone.
Color BrickShade(float u, float v, int, int) {
    float row = v * 12;
    int r = int(row);
    // Odd rows shift by half a brick: their joints fall at u = 0.125, 0.375 and so on, midway
    // between the even rows' 0, 0.25, 0.5.
    float col = u * 4 + (r % 2 ? 0.5f : 0.0f);
    int c = int(col);
    float inRow = row - float(r), inCol = col - std::floor(col);
    // The limits differ because bricks are wider than high: at 1 m a repeat, 0.14 of an 83 mm
    // course and 0.05 of a 250 mm brick both give a joint of about 12 mm.
    bool mortar = inRow < 0.14f || inCol < 0.05f;
    if (mortar) return Grey(0.95f);
    float tone = 0.72f + 0.28f * Texture::Hash(c, r, 31);
    float rough = 0.92f + 0.08f * Fractal(u, v, 16, 37);
    return Grey(tone * rough);
}

// Ten ridges a picture running along v, lit on one flank, with a faint rust bloom.
Color TinShade(float u, float v, int, int) {
    float ridge = std::sin(u * 10 * 2 * kPi);
    float light = 0.78f + 0.2f * ridge;
    float rust = Fractal(u, v, 4, 41);
    Color c = Grey(light * (0.92f + 0.08f * Fractal(u * 2, v * 2, 8, 43)));
    // The blend starts from 0 at the threshold, so patches have soft edges: a rust value of 0.72
    // mixes in 16 %. Multiplying the rust colour by light keeps the ridges visible through it.
    if (rust > 0.62f) c = Color::Lerp(c, Color{0.75f, 0.55f, 0.42f, 1} * light, (rust - 0.62f) * 1.6f);
    return c;
}

// Six rows of four tiles, every other row offset, each tile darker at its lower edge.
Color SlateShade(float u, float v, int, int) {
    float row = v * 6;
    int r = int(row);
    float col = u * 4 + (r % 2 ? 0.5f : 0.0f);
    float inRow = row - float(r), inCol = col - std::floor(col);
    float tone = 0.7f + 0.3f * Texture::Hash(int(col), r, 53);
    // inRow is 0 at a tile's lower edge and nears 1 at its top, so brightness jumps between rows
    // and reads as an overlap.
    float light = tone * (0.6f + 0.4f * inRow) * (inCol < 0.04f ? 0.5f : 1.0f);
    return Grey(light * (0.92f + 0.08f * Fractal(u, v, 16, 59)));
}

// Bare wood: long grain with the odd knot.
Color WoodShade(float u, float v, int, int) {
    float grain = Fractal(u * 0.5f, v * 6, 8, 61);
    // Adding the noise to the sine's phase bends six straight bands into wavering rings.
    float rings = 0.5f + 0.5f * std::sin((u * 6 + grain * 3) * 2 * kPi);
    return Grey(0.78f + 0.12f * rings + 0.1f * grain);
}

// Packed dirt and gravel: fine specks over broad patches.
Color RoadShade(float u, float v, int x, int y) {
    float patches = Fractal(u, v, 4, 71);
    float speck = Texture::Hash(x, y, 73);
    return Grey(0.8f + 0.14f * patches + (speck > 0.8f ? 0.08f : speck < 0.1f ? -0.1f : 0.0f));
}

// `onGround`: laid in world x-z (roads, earth), so that long flat strips need no coordinates.
std::shared_ptr<Material> Textured(const char* name, std::shared_ptr<const Texture> texture, float metresPerRepeat,
                                   bool onGround = false) {
    auto m = Material::Create(name, "Mobile/Diffuse");
    // The scale is in repeats per metre, so 2 m a repeat gives 0.5. It matches the texture
    // coordinates in metres that KitMesh writes.
    m->SetMainTexture(std::move(texture), {1 / metresPerRepeat, 1 / metresPerRepeat}, onGround);
    return m;
}

// The plank boards in a colour of their own (the barn's walls before and after painting).
std::shared_ptr<Material> PlankTinted(const char* name, Color color) {
    auto m = Material::Create(name, "Mobile/Diffuse", color);
    // Shares Plank's picture instead of drawing another; the call makes Plank first if it is not
    // there yet, so the order of first use does not matter.
    m->SetMainTexture(ArtMaterials::Plank()->MainTexture(), ArtMaterials::Plank()->TextureScale());
    return m;
}

}  // namespace

const std::shared_ptr<Material>& ArtMaterials::Log() {
    // Set up once, on the first call; later calls return the same pointer. KitMesh groups parts by
    // comparing these pointers, so a new material per call would split a model into needless
    // sub-meshes.
    static const auto m = Textured("Log", Picture("LogTexture", LogShade), 2);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Plank() {
    static const auto m = Textured("Plank", Picture("PlankTexture", PlankShade), 2);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Plaster() {
    static const auto m = Textured("Plaster", Picture("PlasterTexture", PlasterShade), 3);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Brick() {
    static const auto m = Textured("Brick", Picture("BrickTexture", BrickShade), 1);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Tin() {
    static const auto m = Textured("Tin", Picture("TinTexture", TinShade), 1.5f);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Slate() {
    static const auto m = Textured("Slate", Picture("SlateTexture", SlateShade), 1.5f);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Wood() {
    static const auto m = Textured("Wood", Picture("WoodTexture", WoodShade), 1.5f);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::WallOld() {
    static const auto m = PlankTinted("Surf_WallOld", {0.62f, 0.6f, 0.56f});
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::WallPainted() {
    static const auto m = PlankTinted("Surf_WallPainted", {0.72f, 0.16f, 0.12f});
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Road() {
    static const auto m = Textured("Road", Picture("RoadTexture", RoadShade), 6, true);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Earth() {
    // Same shading as Road at half the repeat, so patches and specks come out half as large.
    static const auto m = Textured("Earth", Picture("EarthTexture", RoadShade), 3, true);
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Paint() {
    static const auto m = Material::Create("KitPaint", "Mobile/Diffuse");
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Glass() {
    static const auto m = [] {
        auto g = Material::Create("Glass", "Standard", {0.35f, 0.45f, 0.55f, 1});
        g->SetFloat("_Glossiness", 0.85f);
        return g;
    }();
    return m;
}
const std::shared_ptr<Material>& ArtMaterials::Water() {
    static const auto m = [] {
        auto w = Material::Create("Water", "Standard", {0.2f, 0.38f, 0.5f, 0.82f});
        w->SetFloat("_Glossiness", 0.9f);
        w->SetBlendMode(BlendMode::Transparent);
        return w;
    }();
    return m;
}

std::vector<std::shared_ptr<Material>> ArtMaterials::LitSurfaces() {
    // Makes any of these not used so far. The pointers are the shared ones, so a change made
    // through them reaches the models already built; a new surface is included only once it is
    // added here.
    return {Log(),   Plank(), Plaster(), Brick(), Tin(),     Slate(),
            Wood(),  Paint(), Road(),    Earth(), WallOld(), WallPainted()};
}

std::shared_ptr<const Texture> ArtMaterials::TextTexture(const std::string& text, int width, int height, Color board,
                                                         Color ink) {
    const std::vector<std::string_view> lines = Font::SplitLines(text);
    Font& font = Font::Default(true);
    // The largest size at which every line fits with a margin, at most 70 % of a line's share.
    float size = float(height) * 0.7f / float(lines.size());
    if (font.IsLoaded())
        for (std::string_view line : lines) {
            float w = font.MeasureWidth(line, size);
            // The size only ever shrinks, so lines checked earlier still fit. At a width of 512
            // the limit is 460.8, and a line measuring 921.6 halves the size.
            if (w > float(width) * 0.9f) size *= float(width) * 0.9f / w;
        }
    size = std::max(4.0f, std::floor(size));

    // Captures a copy of `text` and splits it again, because the views in `lines` point into the
    // caller's string, which may be gone when the picture is made.
    auto make = [text, size, width, height, board, ink] {
        std::vector<float> coverage;
        Font::Default(true).Rasterize(Font::SplitLines(text), size, width, height, coverage);
        std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Texture rows run bottom-up; the coverage above was laid out top-down.
                float c = coverage[size_t(height - 1 - y) * size_t(width) + size_t(x)];
                float grain = 0.94f + 0.06f * Texture::Hash(x / 2, y / 8, 83);
                Color col = Color::Lerp(board * grain, ink, c);
                uint8_t* p = &px[(size_t(y) * size_t(width) + size_t(x)) * 4];
                p[0] = uint8_t(Clamp01(col.r) * 255 + 0.5f);
                p[1] = uint8_t(Clamp01(col.g) * 255 + 0.5f);
                p[2] = uint8_t(Clamp01(col.b) * 255 + 0.5f);
                p[3] = 255;
            }
        return px;
    };
    return std::make_shared<Texture>("Text:" + text, width, height, std::function<std::vector<uint8_t>()>(make), true);
}

std::shared_ptr<Material> ArtMaterials::Sign(const std::string& text, Color board, Color ink, float aspect) {
    static std::map<std::string, std::shared_ptr<Material>> made;
    char key[96];
    // Colours are rounded to three decimals and the aspect to two, so nearly equal requests share
    // a material. Alpha stays out of the key because TextTexture() writes opaque pixels.
    std::snprintf(key, sizeof key, "|%.3f %.3f %.3f|%.3f %.3f %.3f|%.2f", board.r, board.g, board.b, ink.r, ink.g, ink.b,
                  aspect);
    auto& m = made[text + key];
    if (!m) {
        m = Material::Create("Sign:" + text, "Mobile/Diffuse");
        constexpr int kWidth = 512;
        // An aspect of 2 gives 256 rows. Below 0.5 it counts as 0.5, which rules out a division by
        // zero and gives 1024 rows; from 16 up the height stays at 32.
        const int height = std::clamp(int(float(kWidth) / std::max(aspect, 0.5f)), 32, 1024);
        m->SetMainTexture(TextTexture(text, kWidth, height, board, ink));
    }
    return m;
}

std::shared_ptr<Material> ArtMaterials::Lettering(const std::string& text) {
    static std::map<std::string, std::shared_ptr<Material>> made;
    auto& m = made[text];
    if (!m) {
        m = Material::Create("Lettering:" + text, "Unlit/Color");
        m->SetMainTexture(Texture::FromText(text, 48, Color::White()));
        m->SetBlendMode(BlendMode::Transparent);
    }
    return m;
}

const std::shared_ptr<Material>& ArtMaterials::LetteringBoard() {
    static const std::shared_ptr<Material> m = [] {
        // A rounded box whose corners keep their curve when the quad is stretched sideways
        // by about four: the rounding is drawn four times as wide as high.
        constexpr int kW = 256, kH = 64;
        constexpr float kRadius = 24;
        std::vector<uint8_t> px(size_t(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // (cx, cy) is the nearest point of an inner box, x from 96 to 160 and y from 24 to
                // 40. Within the box the distance is 0, beside it only dx or dy counts, and at the
                // corners both do, which draws the arc.
                float cx = std::clamp(float(x) + 0.5f, kRadius * 4, float(kW) - kRadius * 4);
                float cy = std::clamp(float(y) + 0.5f, kRadius, float(kH) - kRadius);
                float dx = (float(x) + 0.5f - cx) / 4, dy = float(y) + 0.5f - cy;
                // Fades over one unit of distance instead of cutting off: 1 at 23.5, 0.5 at 24, 0
                // at 24.5.
                float inside = Clamp01(kRadius - std::sqrt(dx * dx + dy * dy) + 0.5f);
                uint8_t* p = &px[(size_t(y) * kW + size_t(x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(inside * 255 + 0.5f);
            }
        auto board = Material::Create("LetteringBoard", "Unlit/Color", {0.08f, 0.07f, 0.06f, 0.55f});
        board->SetMainTexture(std::make_shared<Texture>("LetteringBoard", kW, kH, std::move(px), true));
        board->SetBlendMode(BlendMode::Transparent);
        return board;
    }();
    return m;
}

}  // namespace kh
