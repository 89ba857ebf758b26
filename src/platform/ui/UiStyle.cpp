/*
 * Supplies the shared look: two 64-pixel sliced sprites, each built once on first use, and helpers
 * that dress a panel, its caption or a label. The caption's contrast is worked out from the
 * panel's current colour, so that must be set before StyleButton.
 */
#include "platform/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace kh {

namespace {

constexpr int kPanelPixels = 64;
constexpr int kCornerPixels = 20;
constexpr int kFrameWidth = 6;

// Perceived brightness of what shows through: a faint panel is mostly the world behind
// it, which is about mid-grey.
float Brightness(Color c) {
    // For kButton this gives 0.117 * 0.82 + 0.5 * 0.18, about 0.19. That is below the 0.6 limit in
    // StyleButton, so its caption is light.
    float own = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return own * c.a + 0.5f * (1 - c.a);
}

}  // namespace

std::shared_ptr<const Sprite> UiStyle::RoundedPanel() {
    static const auto panel = Sprite::RoundedRect("UiPanel", kPanelPixels, kPanelPixels, kCornerPixels, Color::White());
    return panel;
}

std::shared_ptr<const Sprite> UiStyle::RoundedFrame() {
    static const auto frame = [] {
        std::vector<uint8_t> px(size_t(kPanelPixels) * kPanelPixels * 4, 255);
        const float r = kCornerPixels, half = kPanelPixels * 0.5f;
        for (int y = 0; y < kPanelPixels; ++y)
            for (int x = 0; x < kPanelPixels; ++x) {
                // Distance from the rounded outline, inwards positive; the band is the frame.
                float qx = std::fabs(x + 0.5f - half) - (half - r), qy = std::fabs(y + 0.5f - half) - (half - r);
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
                float depth = -outside;  // pixels inside the edge
                // The first factor fades the outer edge, the second the inner one. On a middle row
                // x = 0 has depth 0.5 and x = 5 has depth 5.5, both with alpha 1, while x = 6 has
                // depth 6.5 and alpha 0: the straight band is exactly six pixels.
                float a = std::clamp(depth + 0.5f, 0.0f, 1.0f) * std::clamp(kFrameWidth - depth + 0.5f, 0.0f, 1.0f);
                px[(size_t(y) * kPanelPixels + size_t(x)) * 4 + 3] = uint8_t(std::lround(a * 255));
            }
        return std::make_shared<const Sprite>("UiFrame", kPanelPixels, kPanelPixels, std::move(px),
                                              Vec4{float(kCornerPixels), float(kCornerPixels), float(kCornerPixels),
                                                   float(kCornerPixels)});
    }();
    return frame;
}

void UiStyle::StyleButton(Image& panel, Text* caption) {
    panel.sprite = RoundedPanel();
    panel.type = Image::Type::Sliced;
    if (!caption) return;
    caption->bold = true;
    caption->color = Brightness(panel.color) > 0.6f ? kDarkCaption : kLightCaption;
}

void UiStyle::OutlineOverWorld(Text& label) { label.outline = kOutline; }

}  // namespace kh
