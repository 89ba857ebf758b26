#pragma once
// Feeds the window system's events into the world: the mouse as finger 0, touch
// fingers, keys, resizes and the background/foreground lifecycle.
#include "platform/base/Math.h"

namespace kh {

class RenderContext;
class World;

class SdlInput {
public:
    SdlInput(RenderContext& context, World& world) : context_(context), world_(world) {}
    // Handles every waiting event; false when the player closed the window.
    bool Pump();

    // A position in window units (origin top left) as a screen pixel (origin bottom left).
    // Mouse positions come in window points, and on a high-DPI screen the drawable has more
    // pixels than the window has points, so they are scaled by drawable size / window size.
    static Vec2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight);

private:
    static constexpr int kMaxFingers = 10;
    int FingerId(long long sdlFinger, bool down);

    RenderContext& context_;
    World& world_;
    bool mouseDown_ = false;
    long long fingers_[kMaxFingers] = {};
    bool used_[kMaxFingers] = {};
};

}  // namespace kh
