#pragma once
// Feeds the window system's events into the world: the mouse as finger 0, touch
// fingers, keys, resizes and the background/foreground lifecycle.
namespace kh {

class RenderContext;
class World;

class SdlInput {
public:
    SdlInput(RenderContext& context, World& world) : context_(context), world_(world) {}
    // Handles every waiting event; false when the player closed the window.
    bool Pump();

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
