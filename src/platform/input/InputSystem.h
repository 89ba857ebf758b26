#pragma once
// Turns raw pointer and key events into the frame's touches and key states.
//
// Feeders: the app (mouse button = finger 0, SDL touch fingers, keyboard) and the
// scenario runner call PointerDown/Move/Up and KeyDown/Up at any time; the events are
// queued and take effect at the next frame's BeginFrame, in the order they came.
//
// Per finger the frame's touch obeys:
//   - Began in the first frame, Ended (or Canceled) in a later one, never both in one
//     frame: a down and up that arrive within one frame give Began now, Ended next frame.
//     Events that cannot be shown in this frame wait in the queue; nothing is merged away
//     except several moves of one finger within a frame (the last position wins).
//   - Moved when the position differs from the previous frame's, else Stationary.
//   - deltaPosition = position - previous frame's position (zero when Began).
//   - A finished touch is reported once (Ended/Canceled) and gone the frame after.
// Moves or ups for a finger that is not down are ignored (mouse motion without a button).
// A second down for a finger that is already down counts as a move.
//
// Keys follow the same rule: a key that goes down and up within one frame reads
// GetKeyDown (and GetKey) this frame and GetKeyUp the next.
//
// The desktop joystick: W A S D and the arrow keys make KeyboardJoystick(), which the
// on-screen Joystick reads when no finger holds it.
//
// Order: the app adds InputSystem before UiSystem. UiSystem does not rely on that: it
// calls Poll(world) itself, which processes the queue at most once per frame.
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace kh {

class InputSystem : public EngineSystem {
public:
    InputSystem();

    // --- feeding (any time; effective at the next frame) ---
    void PointerDown(int fingerId, Vec2 position);
    void PointerMove(int fingerId, Vec2 position);
    void PointerUp(int fingerId, Vec2 position);
    // The system took the finger away (window lost focus, touch cancelled): Canceled.
    void PointerCancel(int fingerId);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Releases every finger (Canceled) and key: the app went to the background.
    void ReleaseAll();
    // Takes effect at once; default 1920 x 1080.
    void SetScreenSize(int width, int height);

    // --- this frame ---
    const std::vector<Touch>& Touches() const { return touches_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    bool GetKey(Key key) const { return keys_[int(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[int(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[int(key)].up; }
    // From W A S D and the arrows: each axis -1, 0 or 1, scaled to length at most 1.
    Vec2 KeyboardJoystick() const;
    // True while a finger is down (pointer held), whatever its phase this frame.
    bool IsFingerDown(int fingerId) const;
    // Last known position of a held finger (false when it is not down).
    bool FingerPosition(int fingerId, Vec2& out) const;
    // Events still waiting for a later frame (tests and scripts).
    size_t PendingEventCount() const { return queue_.size(); }

    // Processes the queue for world.FrameCount() unless already done this frame.
    void Poll(World& world);
    void BeginFrame(World& world) override { Poll(world); }
    void ApplicationPause(World&, bool paused) override {
        if (paused) ReleaseAll();
    }

    // The current world's InputSystem, or none.
    static InputSystem* Current();

private:
    enum class EventKind { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct RawEvent {
        EventKind kind;
        int id;  // finger id, or the key's index
        Vec2 position;
    };
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    void ProcessQueue();
    bool Apply(const RawEvent& e);  // false: must wait for a later frame
    Touch* FindTouch(int fingerId);

    std::vector<RawEvent> queue_;     // in arrival order
    std::vector<RawEvent> deferred_;  // this frame's leftovers; swapped with queue_
    std::vector<int> blocked_;  // fingers (and keys, as -1 - key) whose events wait, this frame only
    std::vector<Touch> touches_;
    std::vector<Vec2> previousPositions_;  // parallel to touches_
    KeyState keys_[kKeyCount];
    int screenWidth_ = 1920, screenHeight_ = 1080;
    uint64_t polledFrame_ = 0;
    bool polledOnce_ = false;
};

}  // namespace kh
