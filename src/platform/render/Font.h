#pragma once
// TrueType text for the interface: glyphs are rasterised on first use at the pixel
// size asked for (whole pixels) into one shared single-channel atlas, so any script
// the font covers renders (Cyrillic, "₽", "—"). The default face is DejaVu Sans from
// its Debian path unless SetDefaultPath chose another asset (Assets: a file, a phone
// package's asset or bytes the program embedded).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kh {

class Font {
public:
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y up (pixels)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
        float advance = 0;
        bool visible = false;  // false for spaces and glyphs without ink
    };

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Takes effect for fonts loaded afterwards (set it before the first frame).
    static void SetDefaultPath(std::string path);
    static const std::string& DefaultPath();
    // The default face; `bold` uses the "-Bold" file beside it when there is one.
    static Font& Default(bool bold = false);

    bool IsLoaded() const { return !data_.empty(); }
    const std::string& Path() const { return path_; }

    // Vertical metrics at a size (pixels per em), y up: ascent > 0 > descent.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;
    const Glyph& GetGlyph(uint32_t codepoint, float pixelSize);
    float MeasureWidth(std::string_view utf8, float pixelSize);
    // Whether the face has a drawing for the code point (not the "missing" box).
    bool HasGlyph(uint32_t codepoint) const;

    // `text` cut at each '\n' (a final one adds no line; an empty text is one empty line).
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Draws the lines into a `width` x `height` coverage picture (0..1, row 0 at the top),
    // each line centred across, the block centred top to bottom; ink outside is cut off.
    void Rasterize(const std::vector<std::string_view>& lines, float pixelSize, int width, int height,
                   std::vector<float>& coverage);

    // The atlas: AtlasSize() x AtlasSize() coverage bytes, row 0 at v = 0. The version
    // rises whenever glyphs were added, telling the renderer to upload it again.
    int AtlasSize() const { return kAtlasSize; }
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    uint64_t AtlasVersion() const { return atlasVersion_; }

    // Reads one code point at `i` and advances; bad bytes give U+FFFD.
    static uint32_t NextCodepoint(std::string_view utf8, size_t& i);

private:
    static constexpr int kAtlasSize = 1024;
    float Scale(float pixelSize) const;
    bool Pack(int w, int h, int& x, int& y);

    struct Info;
    std::string path_;
    std::vector<uint8_t> data_;
    std::unique_ptr<Info> info_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    uint64_t atlasVersion_ = 1;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

}  // namespace kh
