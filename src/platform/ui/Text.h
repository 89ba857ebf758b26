#pragma once
// A UTF-8 label (Cyrillic, "₽", "—", "\n" line breaks) drawn inside its element's
// rectangle. fontSize is in reference units (times the canvas scale on screen). With
// `wrap` lines break at spaces to fit the rectangle's width; otherwise they run on.
// The renderer owns fonts and measures glyphs when drawing, so this is data only.
// Labels do not catch presses unless raycastTarget is set (a caption never hides the
// button under it).
#include <string>

#include "platform/ui/Graphic.h"

namespace kh {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    KH_COMPONENT(Text)
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;  // times the font's line height
    // Alpha above 0: a thin outline of this colour around every glyph, so a label over
    // the world stays legible on sky and snow.
    Color outline = Color::Clear();
};

}  // namespace kh
