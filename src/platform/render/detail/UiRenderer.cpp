/*
 * Draws the frame's UI and an optional text overlay as one list of textured, coloured triangles.
 * Render clears the vertex and batch lists, takes draw items from the UiSystem and turns them into
 * triangles through AddImage and AddText, while Begin groups neighbours that share texture, mode
 * and clip. Flush then uploads the vertices and draws the batches in the order they were added,
 * which is what layers the UI. Sprites are uploaded when first met, but font atlases only in
 * Flush, once the glyphs have been requested. Init has to succeed before the first Render.
 */
#include "platform/render/detail/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTextureView.h"
#include "platform/render/detail/GpuResources.h"
#include "platform/render/detail/Shaders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace kh::detail {

namespace {
// Sprite uploads unused for this many frames are dropped (their sprite is likely gone).
constexpr uint64_t kSpriteIdleFrames = 600;
}  // namespace

// On a failed program build it returns before creating any other GL object.
bool UiRenderer::Init() {
    program_ = BuildProgram("ui", shaders::kUiVertex, shaders::kUiFragment);
    if (!program_) return false;
    screen_ = glGetUniformLocation(program_, "uScreen");
    alphaOnly_ = glGetUniformLocation(program_, "uAlphaOnly");
    glUseProgram(program_);
    // Set once, as the value stays with the program; Flush activates the same unit 0.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps each colour byte from 0..255 to 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // An image with neither a sprite nor a render texture samples this one white texel, so it goes
    // through the same path as the others.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void UiRenderer::Destroy() {
    if (!GpuGeneration()) return;
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (white_) glDeleteTextures(1, &white_);
    // A texture made under another generation is skipped, since its number no longer refers to
    // this entry's texture.
    for (auto& [id, s] : sprites_)
        if (s.generation == GpuGeneration()) glDeleteTextures(1, &s.texture);
    for (auto& [f, s] : fonts_) glDeleteTextures(1, &s.texture);
    sprites_.clear();
    fonts_.clear();
}

// ------------------------------------------------------------------ geometry

void UiRenderer::Begin(GLuint texture, bool alphaOnly, const Rect& clip) {
    // Only the last batch may be extended. Joining an earlier one would paint the new triangles
    // beneath whatever was added in between.
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        if (b.texture == texture && b.alphaOnly == alphaOnly && b.clip == clip) return;
    }
    // Starts at the current end of the vertex list with a count of 0. Triangle raises the count,
    // and Flush skips a batch that stayed empty.
    batches_.push_back({texture, alphaOnly, clip, int(vertices_.size()), 0});
}

// Adds to the last batch, so Begin has to be called first after the lists are cleared.
void UiRenderer::Triangle(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 t0, Vec2 t1, Vec2 t2, uint32_t color) {
    vertices_.push_back({p0.x, p0.y, t0.x, t0.y, color});
    vertices_.push_back({p1.x, p1.y, t1.x, t1.y, color});
    vertices_.push_back({p2.x, p2.y, t2.x, t2.y, color});
    batches_.back().count += 3;
}

// a is the lower left corner and b the upper right, with uvA and uvB belonging to them. Empty or
// inverted rectangles add nothing, which also drops the zero-width strips of a sliced image.
void UiRenderer::Quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, uint32_t color) {
    if (b.x <= a.x || b.y <= a.y) return;
    Triangle(a, {a.x, b.y}, b, uvA, {uvA.x, uvB.y}, uvB, color);
    Triangle(a, b, {b.x, a.y}, uvA, uvB, {uvB.x, uvA.y}, color);
}

GLuint UiRenderer::SpriteTextureOf(const Sprite& sprite) {
    SpriteTexture& slot = sprites_[sprite.Id()];
    // Stamped on every use, even when the texture exists; the cleanup in Render measures idleness
    // from it.
    slot.lastFrame = frame_;
    // Pixels are read only when the texture is made; while the slot is valid, later changes to the
    // sprite's pixels do not show.
    if (slot.texture && slot.generation == GpuGeneration()) return slot.texture;
    slot.generation = GpuGeneration();
    glGenTextures(1, &slot.texture);
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    int w = std::max(1, sprite.Width()), h = std::max(1, sprite.Height());
    const auto& px = sprite.Pixels();
    // Sprites keep their top row first; textures start at the bottom.
    std::vector<uint8_t> flipped(size_t(w) * size_t(h) * 4, 0);
    // Pixel data of any other size is not copied, which leaves the texture fully transparent
    // rather than reading past its end. With h = 3, upload row 0 comes from sprite row 2.
    if (px.size() == flipped.size())
        for (int y = 0; y < h; ++y)
            std::copy_n(px.data() + size_t(h - 1 - y) * size_t(w) * 4, size_t(w) * 4, flipped.data() + size_t(y) * size_t(w) * 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return slot.texture;
}

// Creates the texture and its sampling settings but gives it no pixels. Batches can refer to it at
// once, because Flush uploads the atlas before drawing.
GLuint UiRenderer::FontTexture(Font& font) {
    FontTextureSlot& slot = fonts_[&font];
    if (!slot.texture) {
        glGenTextures(1, &slot.texture);
        glBindTexture(GL_TEXTURE_2D, slot.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Flush uploads when this differs from the font's atlas version.
        slot.version = 0;
    }
    return slot.texture;
}

void UiRenderer::AddImage(const UiDrawItem& item) {
    const Image& image = *item.image;
    if (item.color.a <= 0) return;
    uint32_t color = PackColor(item.color);
    Rect r = item.rect;
    GLuint texture = white_;
    const Sprite* sprite = item.sprite;
    // A render texture takes precedence over the sprite. Clearing the sprite also switches off
    // aspect fitting and slicing, which need its size and border.
    auto* view = image.GetObject().GetComponent<RenderTextureView>();
    if (view && view->texture) {
        texture = ColorTextureOf(*view->texture);
        sprite = nullptr;
    } else if (sprite) {
        texture = SpriteTextureOf(*sprite);
    }
    if (image.preserveAspect && sprite && sprite->Width() > 0 && sprite->Height() > 0) {
        float want = float(sprite->Width()) / float(sprite->Height());
        Vec2 c = r.Center();
        float w = r.Width(), h = r.Height();
        // Shrinks the side that is too long and keeps the centre: a square sprite in a 200 by 100
        // rectangle is drawn 100 by 100. The small minimum avoids dividing by a zero height.
        if (w / std::max(h, 1e-3f) > want)
            w = h * want;
        else
            h = w / want;
        r = {{c.x - w * 0.5f, c.y - h * 0.5f}, {c.x + w * 0.5f, c.y + h * 0.5f}};
    }
    Begin(texture, false, item.clip);

    if (image.type == Image::Type::Sliced && sprite && sprite->Width() > 0 && sprite->Height() > 0) {
        Vec4 border = sprite->Border();  // left, bottom, right, top
        float sw = float(sprite->Width()), sh = float(sprite->Height());
        // Borders are scaled on screen but not in the texture: a left border of 8 in a sprite 32
        // wide at scale 2 covers 16 pixels and u from 0 to 0.25. Corners thus keep their
        // proportions while the middle strips stretch.
        float xs[4] = {r.min.x, r.min.x + border.x * item.scale, r.max.x - border.z * item.scale, r.max.x};
        float ys[4] = {r.min.y, r.min.y + border.y * item.scale, r.max.y - border.w * item.scale, r.max.y};
        // A rectangle smaller than its borders squeezes them evenly.
        if (xs[1] > xs[2]) xs[1] = xs[2] = (r.min.x + r.max.x) * 0.5f;
        if (ys[1] > ys[2]) ys[1] = ys[2] = (r.min.y + r.max.y) * 0.5f;
        float us[4] = {0, border.x / sw, 1 - border.z / sw, 1};
        float vs[4] = {0, border.y / sh, 1 - border.w / sh, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        return;
    }
    // Also catches a sliced image without a usable sprite, which is drawn as a plain stretched
    // rectangle.
    if (image.type != Image::Type::Filled) {
        Quad(r.min, r.max, {0, 0}, {1, 1}, color);
        return;
    }
    float fill = image.ClampedFill();
    if (fill <= 0) return;
    // The texture is cropped with the rectangle, so filling reveals the picture instead of
    // squeezing it. A fill of 0.25 from the right on a width of 200 draws the last 50 pixels with
    // u from 0.75 to 1.
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        float w = r.Width() * fill;
        if (image.fillOrigin == 1)
            Quad({r.max.x - w, r.min.y}, r.max, {1 - fill, 0}, {1, 1}, color);
        else
            Quad(r.min, {r.min.x + w, r.max.y}, {0, 0}, {fill, 1}, color);
        return;
    }
    if (image.fillMethod == Image::FillMethod::Vertical) {
        float h = r.Height() * fill;
        if (image.fillOrigin == 1)
            Quad({r.min.x, r.max.y - h}, r.max, {0, 1 - fill}, {1, 1}, color);
        else
            Quad(r.min, {r.max.x, r.min.y + h}, {0, 0}, {1, fill}, color);
        return;
    }
    // Radial: a fan from the centre whose rim follows the rectangle's edges; the
    // corners the sweep passes are rim points of their own so no corner is cut.
    Vec2 c = r.Center();
    float hw = r.Width() * 0.5f, hh = r.Height() * 0.5f;
    // Both halves are divisors below.
    if (hw <= 0 || hh <= 0) return;
    // Degrees counter-clockwise from the right: bottom, right, top, left. An origin outside 0..3
    // is clamped.
    const float starts[4] = {-90, 0, 90, 180};
    float start = starts[std::clamp(image.fillOrigin, 0, 3)];
    float sweep = 360 * fill * (image.fillClockwise ? -1.0f : 1.0f);
    float cornerAngles[4];
    // Angle of the upper right corner, from which the other three follow by symmetry: 45 degrees
    // for a square, about 26.6 for 200 by 100.
    float ca = std::atan2(hh, hw) * kRad2Deg;
    cornerAngles[0] = ca;
    cornerAngles[1] = 180 - ca;
    cornerAngles[2] = 180 + ca;
    cornerAngles[3] = 360 - ca;
    // Follows a ray from the centre until it meets the nearer pair of sides. With hw = 100 and hh
    // = 50, 45 degrees gives t = 70.7 and the point (50, 50) from the centre, on the top edge.
    auto rim = [&](float deg) {
        float a = deg * kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        float t = 1.0f / std::max(std::fabs(d.x) / hw, std::fabs(d.y) / hh);
        return Vec2{c.x + d.x * t, c.y + d.y * t};
    };
    // Texture coordinates follow the position in the rectangle, so the picture stays still while
    // the sweep changes.
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.min.x) / r.Width(), (p.y - r.min.y) / r.Height()}; };
    float angles[24];
    int count = 0;
    angles[count++] = 0;
    for (float corner : cornerAngles)
        for (float k = -720; k <= 720; k += 360) {
            // A sweep may cross 0 or 360 degrees, so each corner is tried in several turns.
            // Starting at 90 with a sweep of -90 on a square, the corner at 45 has offset -45 and
            // is taken.
            float off = corner + k - start;  // offset of this corner along the sweep
            bool inside = (sweep > 0 && off > 0 && off < sweep) || (sweep < 0 && off < 0 && off > sweep);
            // Both ends of the sweep are excluded because they are added separately. The limit
            // leaves room for the closing angle.
            if (inside && count < 22) angles[count++] = off;
        }
    // Ordered in the direction of the sweep, so each neighbouring pair bounds one wedge. The
    // closing angle lies furthest along and can be appended afterwards.
    std::sort(angles, angles + count, [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
    angles[count++] = sweep;
    Vec2 uc = uvOf(c);
    for (int i = 0; i + 1 < count; ++i) {
        Vec2 p0 = rim(start + angles[i]), p1 = rim(start + angles[i + 1]);
        Triangle(c, p0, p1, uc, uvOf(p0), uvOf(p1), color);
    }
}

void UiRenderer::AddLabel(Font& font, std::string_view text, float size, const Rect& rect, TextAlignment align,
                          bool wrap, float lineSpacing, Color color, const Rect& clip) {
    if (text.empty() || size <= 0 || color.a <= 0 || !font.IsLoaded()) return;
    // Break into lines: at "\n", and (with wrap) at the last space that still fits.
    lines_.clear();
    float maxWidth = rect.Width();
    size_t lineStart = 0, lastSpace = std::string_view::npos;
    float width = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        // NextCodepoint moves i past the character, so its first byte is remembered here for the
        // line's end.
        size_t at = i;
        uint32_t cp = Font::NextCodepoint(text, i);
        if (cp == '\n') {
            lines_.push_back({lineStart, at, width});
            lineStart = i;
            lastSpace = std::string_view::npos;
            width = 0;
            prev = 0;
            continue;
        }
        float add = (prev ? font.Kerning(prev, cp, size) : 0) + font.GetGlyph(cp, size).advance;
        if (cp == ' ') lastSpace = at;
        // A word with no earlier space on its line is not split and runs past the edge. The last
        // condition keeps a leading space from producing an empty line.
        if (wrap && width + add > maxWidth && lastSpace != std::string_view::npos && lastSpace > lineStart) {
            lines_.push_back({lineStart, lastSpace, font.MeasureWidth(text.substr(lineStart, lastSpace - lineStart), size)});
            lineStart = lastSpace + 1;
            lastSpace = std::string_view::npos;
            // Remeasures what has already been read of the new line, the current character
            // included. If "d" overflows in "ab cd", the line "ab" is stored and the next begins
            // with the width of "cd".
            width = font.MeasureWidth(text.substr(lineStart, i - lineStart), size);
            prev = cp;
            continue;
        }
        width += add;
        prev = cp;
    }
    // Always stores the last line, so the list is never empty and size() - 1 below cannot wrap
    // around.
    lines_.push_back({lineStart, text.size(), width});

    float ascent = font.Ascent(size), descent = font.Descent(size);
    float lineHeight = font.LineHeight(size) * lineSpacing;
    // Only the steps between lines use the line height: ascent 16, descent -4, line height 24 and
    // three lines make 20 + 48 = 68.
    float block = ascent - descent + lineHeight * float(lines_.size() - 1);
    int a = int(align);
    // For example, 5 gives vertical 1 and horizontal 2: middle right.
    int vertical = a / 3, horizontal = a % 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
    float top = vertical == 0 ? rect.max.y : vertical == 1 ? rect.Center().y + block * 0.5f : rect.min.y + block;
    uint32_t packed = PackColor(color);
    Begin(FontTexture(font), true, clip);
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        float baseline = std::round(top - ascent - lineHeight * float(l));
        float x = horizontal == 0 ? rect.min.x : horizontal == 1 ? rect.Center().x - line.width * 0.5f : rect.max.x - line.width;
        x = std::round(x);
        uint32_t before = 0;
        for (size_t i = line.begin; i < line.end;) {
            uint32_t cp = Font::NextCodepoint(text, i);
            if (before) x += font.Kerning(before, cp, size);
            const Font::Glyph& g = font.GetGlyph(cp, size);
            if (g.visible) {
                // Only the drawn position is rounded, while x keeps its fraction so errors do not
                // add up: after three advances of 6.4 from 0 the glyph sits at 19, not 18.
                float gx = std::round(x);
                Quad({gx + g.x0, baseline + g.y0}, {gx + g.x1, baseline + g.y1}, {g.u0, g.v0}, {g.u1, g.v1}, packed);
            }
            x += g.advance;
            before = cp;
        }
    }
}

void UiRenderer::AddText(const UiDrawItem& item) {
    const Text& t = *item.text;
    // Added before the label, because later triangles paint over earlier ones.
    if (t.outline.a > 0 && item.color.a > 0) {
        // Eight offset copies under the label make its outline.
        const float d = std::max(1.0f, 2.0f * item.scale);
        Color outline = t.outline;
        // Makes the outline fade with its text.
        outline.a *= item.color.a;
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45 * kDeg2Rad;
            // d is at least 1, so even diagonal offsets round to a whole pixel or more: d = 2
            // gives (2, 0), (1, 1) and so on. The rectangle moves as a whole, so the copies wrap
            // like the label.
            const Vec2 o{std::round(d * std::cos(a)), std::round(d * std::sin(a))};
            AddLabel(Font::Default(t.bold), t.text, t.fontSize * item.scale, {item.rect.min + o, item.rect.max + o},
                     t.alignment, t.wrap, t.lineSpacing, outline, item.clip);
        }
    }
    AddLabel(Font::Default(t.bold), t.text, t.fontSize * item.scale, item.rect, t.alignment, t.wrap, t.lineSpacing,
             item.color, item.clip);
}

// ------------------------------------------------------------------ frame

void UiRenderer::Flush(int width, int height, RenderStats& stats) {
    if (vertices_.empty()) return;
    // Glyphs were rasterised while the list was built: bring the atlases up to date.
    for (auto& [font, slot] : fonts_) {
        if (slot.version == font->AtlasVersion()) continue;
        slot.version = font->AtlasVersion();
        glBindTexture(GL_TEXTURE_2D, slot.texture);
        // Atlas rows hold one byte per texel without padding; GL's default alignment of 4 would
        // misread widths that are not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->AtlasSize(), font->AtlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font->AtlasPixels().data());
    }
    glBindVertexArray(vao_);
    // The vertex array does not store the GL_ARRAY_BUFFER binding, and the uploads below write to
    // whatever is bound there.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows to twice the need and never shrinks: 30,000 bytes reserve 60,000, so small increases
    // do not resize the buffer.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Passing null asks for fresh storage each frame, so the driver need not wait for draws still
    // reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glUseProgram(program_);
    glUniform2f(screen_, float(width), float(height));
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        // Rounded outwards so partly covered pixels stay visible: 10.4 to 20.2 becomes x = 10,
        // width 11. The size is held at 0 or more because glScissor rejects negative values.
        int x0 = int(std::floor(b.clip.min.x)), y0 = int(std::floor(b.clip.min.y));
        int x1 = int(std::ceil(b.clip.max.x)), y1 = int(std::ceil(b.clip.max.y));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(alphaOnly_, b.alphaOnly ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        CountDraw();
        stats.triangles += b.count / 3;
    }
    // Left on, the last clip would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiRenderer::Render(World& world, int width, int height, const std::string& overlay, RenderStats& stats) {
    // Advanced before any item is added, so sprites used now carry this frame's number and survive
    // the cleanup below.
    ++frame_;
    vertices_.clear();
    batches_.clear();
    Rect screen{{0, 0}, {float(width), float(height)}};
    if (UiSystem* ui = world.GetSystem<UiSystem>()) {
        ui->BuildDrawList(world, items_);
        for (const UiDrawItem& item : items_) {
            // An item with both an image and a text is drawn as the image only.
            if (item.image)
                AddImage(item);
            else if (item.text)
                AddText(item);
        }
    }
    if (!overlay.empty()) {
        // A fortieth of the height but at least 14: 1080 pixels give 27.
        float size = std::max(14.0f, float(height) / 40.0f);
        Rect box{{size * 0.5f, 0}, {float(width), float(height) - size * 0.4f}};
        Rect shadow{{box.min.x + 2, box.min.y - 2}, {box.max.x + 2, box.max.y - 2}};
        // The shadow, 2 pixels right and down, goes in first so the bright text covers it.
        AddLabel(Font::Default(), overlay, size, shadow, TextAlignment::UpperLeft, false, 1, Color::Black(), screen);
        AddLabel(Font::Default(), overlay, size, box, TextAlignment::UpperLeft, false, 1, {1, 1, 0.6f, 1}, screen);
    }
    // Order alone decides what lies on top. Culling is off because radial fans wind one way or the
    // other depending on the sweep's sign.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.75,
    // where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    Flush(width, height, stats);
    // Blending ends off and depth testing on, but face culling stays off, so a later pass that
    // needs it has to enable it.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    // Checked only every 300 frames, so an unused sprite texture goes between 601 and 900 frames
    // after its last use.
    if (frame_ % 300 == 0)
        for (auto it = sprites_.begin(); it != sprites_.end();) {
            if (frame_ - it->second.lastFrame > kSpriteIdleFrames) {
                if (it->second.generation == GpuGeneration()) glDeleteTextures(1, &it->second.texture);
                it = sprites_.erase(it);
            } else {
                ++it;
            }
        }
}

}  // namespace kh::detail
