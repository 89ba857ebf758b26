/*
 * Holds the GL objects, working lists and texture caches used to draw a world's interface at a
 * given size. Vertices sit in one list, and a batch pairs a range with the texture, alpha flag and
 * clip it needs. Sprite and font textures stay in maps, each entry with a counter beside its
 * texture name.
 */
#pragma once
// The interface pass: the UiSystem's draw list as textured quads, batched while the
// texture and clip rectangle stay the same, then the developer overlay line.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/Gl.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Text.h"

namespace kh {
class Font;
class Image;
class Sprite;
}  // namespace kh

namespace kh::detail {

class UiRenderer {
public:
    bool Init();
    void Destroy();
    void Render(World& world, int width, int height, const std::string& overlay, RenderStats& stats);

private:
    struct Vertex {
        // Four floats and a packed colour make 20 bytes without padding, so the attribute setup
        // must match that stride, with the colour at offset 16.
        float x, y, u, v;
        uint32_t color;
    };
    struct Batch {
        GLuint texture;
        bool alphaOnly;
        Rect clip;
        int first, count;
    };
    struct SpriteTexture {
        GLuint texture = 0;
        uint64_t generation = 0;
        uint64_t lastFrame = 0;
    };

    void Begin(GLuint texture, bool alphaOnly, const Rect& clip);
    void Quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, uint32_t color);
    void Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 t0, Vec2 t1, Vec2 t2, uint32_t color);
    void AddImage(const UiDrawItem& item);
    void AddText(const UiDrawItem& item);
    void AddLabel(Font& font, std::string_view text, float size, const Rect& rect, TextAlignment align, bool wrap,
                  float lineSpacing, Color color, const Rect& clip);
    GLuint SpriteTextureOf(const Sprite& sprite);
    GLuint FontTexture(Font& font);
    void Flush(int width, int height, RenderStats& stats);

    // GL never generates the name 0 and ignores uniform writes to location -1, so these defaults
    // stand for "not created yet".
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    GLint screen_ = -1, alphaOnly_ = -1;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<UiDrawItem> items_;
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines_;
    std::unordered_map<uint64_t, SpriteTexture> sprites_;
    struct FontTextureSlot {
        GLuint texture = 0;
        uint64_t version = 0;
    };
    // The key is a bare address: it does not keep the font alive.
    std::unordered_map<const Font*, FontTextureSlot> fonts_;
    uint64_t frame_ = 0;
};

}  // namespace kh::detail
