#include "scenes/village/PanelFitsText.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kh {

float PanelFitsText::WrappedHeight(const Text& text, float width) {
    Font& font = Font::Default(text.bold);
    if (!font.IsLoaded() || text.text.empty()) return 0;
    const float size = text.fontSize;
    int lines = 0;
    for (std::string_view paragraph : Font::SplitLines(text.text)) {
        ++lines;
        if (!text.wrap) continue;
        // Greedy by words: a line takes words while they fit; a word too long for any line
        // stands alone on one, as the drawing leaves it.
        size_t lineStart = 0;
        size_t lastBreak = std::string_view::npos;
        for (size_t at = 0; at <= paragraph.size(); ++at) {
            if (at < paragraph.size() && paragraph[at] != ' ') continue;
            if (lastBreak != std::string_view::npos &&
                font.MeasureWidth(paragraph.substr(lineStart, at - lineStart), size) > width) {
                ++lines;
                lineStart = lastBreak + 1;
            }
            lastBreak = at;
        }
    }
    return font.Ascent(size) - font.Descent(size) + font.LineHeight(size) * text.lineSpacing * float(lines - 1);
}

void PanelFitsText::LateUpdate() {
    const Text* label = text.Get();
    auto* rect = GetObject().GetComponent<RectTransform>();
    if (!label || !rect || (fittedOnce_ && label->text == fitted_)) return;
    fitted_ = label->text;
    fittedOnce_ = true;
    // Glyphs are drawn at whole pixels of the scaled size, a little wider than measured here.
    constexpr float kWidthSlack = 0.96f;
    const float width = (rect->sizeDelta.x - 2 * inset.x) * kWidthSlack;
    rect->sizeDelta.y = std::max(minHeight, WrappedHeight(*label, width) + 2 * inset.y);
}

}  // namespace kh
