/*
 * Loads TrueType faces through stb_truetype, draws their glyphs on demand into one coverage atlas
 * per face, and measures and lays out UTF-8 text with them. GetGlyph is the centre: it caches by
 * codepoint and whole pixel size, and Pack finds room for a new bitmap. MeasureWidth and Rasterize
 * step through text in the same way, with NextCodepoint, Kerning and the glyph advance, so that
 * centred lines come out where they were measured. A face that fails to load still gives usable
 * line metrics.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/Log.h"
#include "platform/storage/Assets.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace kh {

struct Font::Info {
    stbtt_fontinfo face;
};

namespace {
std::string& DefaultPathStore() {
    static std::string path = Font::kDebianPath;
    return path;
}

std::string BoldPathOf(const std::string& regular) {
    auto dot = regular.rfind(".ttf");
    if (dot == std::string::npos) return regular;
    // "Sans.ttf" becomes "Sans-Bold.ttf"; without that asset bold text uses the regular face.
    std::string bold = regular.substr(0, dot) + "-Bold.ttf";
    return Assets::Exists(bold) ? bold : regular;
}
}  // namespace

Font::Font(const std::string& path) : path_(path), info_(std::make_unique<Info>()), atlas_(size_t(kAtlasSize) * kAtlasSize, 0) {
    Assets::Read(path, data_);
    // The empty check comes first because stb reads the font header from the buffer. The face
    // keeps pointing into data_, so the bytes have to stay in place while it is used.
    if (data_.empty() || !stbtt_InitFont(&info_->face, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        Log::Error("Font not found or unreadable: " + path + " (interface text will not be drawn)");
        data_.clear();
    }
}

// Defined here because unique_ptr can delete Info only where the type is complete.
Font::~Font() = default;

void Font::SetDefaultPath(std::string path) { DefaultPathStore() = std::move(path); }
const std::string& Font::DefaultPath() { return DefaultPathStore(); }

Font& Font::Default(bool bold) {
    // Faces stay loaded for the whole run (the renderer keeps their atlases by face).
    static std::map<std::string, std::unique_ptr<Font>> faces;
    static std::string madeFor;
    static Font* regular = nullptr;
    static Font* heavy = nullptr;
    // A new default path switches the two pointers, while faces handed out before stay valid in
    // the map.
    if (!regular || madeFor != DefaultPath()) {
        madeFor = DefaultPath();
        auto load = [&](const std::string& path) {
            auto& slot = faces[path];
            if (!slot) slot = std::make_unique<Font>(path);
            return slot.get();
        };
        regular = load(madeFor);
        heavy = load(BoldPathOf(madeFor));
    }
    return bold ? *heavy : *regular;
}

float Font::Scale(float pixelSize) const {
    return IsLoaded() ? stbtt_ScaleForMappingEmToPixels(&info_->face, pixelSize) : 0.0f;
}

float Font::Ascent(float pixelSize) const {
    if (!IsLoaded()) return pixelSize * 0.8f;
    int a, d, g;
    stbtt_GetFontVMetrics(&info_->face, &a, &d, &g);
    return float(a) * Scale(pixelSize);
}

float Font::Descent(float pixelSize) const {
    if (!IsLoaded()) return -pixelSize * 0.2f;
    int a, d, g;
    stbtt_GetFontVMetrics(&info_->face, &a, &d, &g);
    return float(d) * Scale(pixelSize);
}

float Font::LineHeight(float pixelSize) const {
    if (!IsLoaded()) return pixelSize * 1.2f;
    int a, d, g;
    stbtt_GetFontVMetrics(&info_->face, &a, &d, &g);
    // The descent is negative, so subtracting it adds the depth below the baseline: 800 - (-200) +
    // 0 gives 1000 font units.
    return float(a - d + g) * Scale(pixelSize);
}

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    if (!IsLoaded()) return 0;
    return float(stbtt_GetCodepointKernAdvance(&info_->face, int(left), int(right))) * Scale(pixelSize);
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return IsLoaded() && stbtt_FindGlyphIndex(&info_->face, int(codepoint)) != 0;
}

bool Font::Pack(int w, int h, int& x, int& y) {
    // Glyphs fill a shelf from left to right with a one pixel gap between them. A full shelf gives
    // way to a new one below its tallest glyph.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, float pixelSize) {
    // Sizes are cached as whole pixels, so 12.4 and 12 share a glyph. At most 256, the size fits
    // the key's low 16 bits, with the codepoint above it.
    int px = std::clamp(int(std::lround(pixelSize)), 4, 256);
    uint64_t key = (uint64_t(codepoint) << 16) | uint64_t(px);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (!IsLoaded()) return glyphs_[key] = g;
    float scale = Scale(float(px));
    int glyph = stbtt_FindGlyphIndex(&info_->face, int(codepoint));
    int advance, lsb;
    stbtt_GetGlyphHMetrics(&info_->face, glyph, &advance, &lsb);
    g.advance = float(advance) * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info_->face, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A space has an empty box: it keeps its advance but takes no atlas room.
    if (w > 0 && h > 0) {
        int ax, ay;
        if (!Pack(w, h, ax, ay)) {
            // The atlas is full (many sizes in use): start it again.
            glyphs_.clear();
            std::fill(atlas_.begin(), atlas_.end(), 0);
            shelfX_ = shelfY_ = 1;
            shelfHeight_ = 0;
            // A glyph that does not fit even an empty atlas is cached with its advance but stays
            // undrawn.
            if (!Pack(w, h, ax, ay)) return glyphs_[key] = g;
        }
        // stb writes rows top-down; the atlas keeps v = 0 at its first row, and the quad
        // maps its top edge to the first row of the glyph.
        stbtt_MakeGlyphBitmap(&info_->face, atlas_.data() + size_t(ay) * kAtlasSize + size_t(ax), w, h, kAtlasSize,
                              scale, scale, glyph);
        ++atlasVersion_;
        g.visible = true;
        g.x0 = float(x0);
        g.x1 = float(x1);
        // stb counts y downwards from the baseline: y0 = -9 and y1 = 2 become a top of 9 and a
        // bottom of -2.
        g.y0 = float(-y1);  // bottom
        g.y1 = float(-y0);  // top
        float inv = 1.0f / float(kAtlasSize);
        g.u0 = float(ax) * inv;
        g.u1 = float(ax + w) * inv;
        g.v0 = float(ay + h) * inv;  // bottom edge of the quad
        g.v1 = float(ay) * inv;      // top edge
    }
    return glyphs_[key] = g;
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) {
    float w = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodepoint(utf8, i);
        // Zero marks the start of the text, where there is no left neighbour to kern against.
        if (prev) w += Kerning(prev, cp, pixelSize);
        w += GetGlyph(cp, pixelSize).advance;
        prev = cp;
    }
    return w;
}

std::vector<std::string_view> Font::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        // On the last line find returns npos, which min turns into the end of the text. A blank
        // line in the middle is kept, but a final newline adds no empty line.
        size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

void Font::Rasterize(const std::vector<std::string_view>& lines, float pixelSize, int width, int height,
                     std::vector<float>& coverage) {
    // Sized and zeroed before the early return, so the caller gets a blank picture even without a
    // font.
    coverage.assign(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0);
    if (!IsLoaded() || width <= 0 || height <= 0) return;
    // Two lines of 20 in a height of 100 leave 60, so the block starts at 30 and the first
    // baseline lies one ascent lower.
    const float lineHeight = LineHeight(pixelSize);
    // Pen baselines in pixels from the top of the picture.
    float baseline = (float(height) - lineHeight * float(lines.size())) / 2 + Ascent(pixelSize);
    for (std::string_view line : lines) {
        float pen = (float(width) - MeasureWidth(line, pixelSize)) / 2;
        uint32_t previous = 0;
        for (size_t i = 0; i < line.size();) {
            uint32_t cp = NextCodepoint(line, i);
            if (previous) pen += Kerning(previous, cp, pixelSize);
            previous = cp;
            const Glyph g = GetGlyph(cp, pixelSize);  // a copy: later glyphs may move the table
            if (g.visible) {
                // Texture coordinates are turned back into atlas pixels; rounding undoes the float
                // error.
                const int gw = int(std::lround((g.u1 - g.u0) * float(kAtlasSize)));
                // The atlas keeps a glyph's top row at v1 and its rows top-down.
                const int gh = int(std::lround((g.v0 - g.v1) * float(kAtlasSize)));
                const int ax = int(std::lround(g.u0 * float(kAtlasSize)));
                const int ay = int(std::lround(g.v1 * float(kAtlasSize)));
                const int left = int(std::lround(pen + g.x0));
                const int top = int(std::lround(baseline - g.y1));  // glyph quads are y up
                for (int row = 0; row < gh; ++row)
                    for (int col = 0; col < gw; ++col) {
                        int x = left + col, y = top + row;
                        if (x < 0 || y < 0 || x >= width || y >= height) continue;
                        const size_t at = size_t(ay + row) * size_t(kAtlasSize) + size_t(ax + col);
                        const float c = float(atlas_[at]) / 255.0f;
                        float& dst = coverage[size_t(y) * size_t(width) + size_t(x)];
                        // Where neighbouring glyphs overlap, the stronger coverage wins instead of
                        // the sum.
                        dst = std::max(dst, c);
                    }
            }
            pen += g.advance;
        }
        baseline += lineHeight;
    }
}

uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
    uint32_t c = byte(i);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A broken or cut-off sequence consumes one byte and yields the replacement character, so the
    // callers' loops move on.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    if (extra == 0) {
        ++i;
        return c;
    }
    // The mask leaves the lead byte's payload: for C3 A9 it is 3, and (3 << 6) | 0x29 gives 0xE9.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint32_t b = byte(i + size_t(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace kh
