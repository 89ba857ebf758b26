/*
 * Collects raw events in one queue and turns them into touches and key states at most once per
 * frame count. Poll drops finished touches and clears the one-frame flags, then ProcessQueue
 * offers the events in order to Apply, which either consumes one or refuses it until the next
 * poll. Deltas and the Moved phase are worked out last, against positions saved before the queue
 * ran. touches_ and previousPositions_ share indices, so they must grow and shrink together.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace kh {

namespace {

bool IsFinished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

InputSystem::InputSystem() {
    touches_.reserve(16);
    previousPositions_.reserve(16);
    queue_.reserve(64);
    deferred_.reserve(64);
    blocked_.reserve(16);
}

InputSystem* InputSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::PointerDown(int fingerId, Vec2 position) { queue_.push_back({EventKind::Down, fingerId, position}); }
void InputSystem::PointerMove(int fingerId, Vec2 position) { queue_.push_back({EventKind::Move, fingerId, position}); }
void InputSystem::PointerUp(int fingerId, Vec2 position) { queue_.push_back({EventKind::Up, fingerId, position}); }
void InputSystem::PointerCancel(int fingerId) { queue_.push_back({EventKind::Cancel, fingerId, {}}); }
void InputSystem::KeyDown(Key key) { queue_.push_back({EventKind::KeyDown, int(key), {}}); }
void InputSystem::KeyUp(Key key) { queue_.push_back({EventKind::KeyUp, int(key), {}}); }

// Queues cancels and key ups instead of clearing the state, so the game still sees each finger end
// and each key go up.
void InputSystem::ReleaseAll() {
    std::vector<int> fingers;
    for (const Touch& t : touches_)
        if (!IsFinished(t.phase)) fingers.push_back(t.fingerId);
    // A queued down has no touch yet; without its own cancel it would begin at the next poll and
    // stay held.
    for (const RawEvent& e : queue_)
        if (e.kind == EventKind::Down) fingers.push_back(e.id);
    // Sorting puts equal ids side by side, which std::unique needs to leave one cancel per finger.
    std::sort(fingers.begin(), fingers.end());
    fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
    for (int id : fingers) PointerCancel(id);

    bool pending[kKeyCount] = {};
    for (const RawEvent& e : queue_)
        if (e.kind == EventKind::KeyDown) pending[e.id] = true;
    for (int k = 0; k < kKeyCount; ++k)
        if (keys_[k].held || pending[k]) KeyUp(Key(k));
}

void InputSystem::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

// Opposite keys cancel out. W with D gives (1, 1), scaled to about (0.707, 0.707), so diagonals
// are no longer than straight directions.
Vec2 InputSystem::KeyboardJoystick() const {
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b); };
    float x = float(held(Key::D, Key::Right)) - float(held(Key::A, Key::Left));
    float y = float(held(Key::W, Key::Up)) - float(held(Key::S, Key::Down));
    if (x != 0 && y != 0) {
        constexpr float kHalfSqrt2 = 0.70710678f;
        x *= kHalfSqrt2;
        y *= kHalfSqrt2;
    }
    return {x, y};
}

bool InputSystem::IsFingerDown(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return !IsFinished(t.phase);
    return false;
}

bool InputSystem::FingerPosition(int fingerId, Vec2& out) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId && !IsFinished(t.phase)) {
            out = t.position;
            return true;
        }
    return false;
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::Poll(World& world) {
    // polledFrame_ starts at 0, so without polledOnce_ a first poll at frame 0 would be skipped.
    if (polledOnce_ && polledFrame_ == world.FrameCount()) return;
    polledOnce_ = true;
    polledFrame_ = world.FrameCount();

    // Last frame's finished touches are gone; the rest start this frame standing still.
    size_t kept = 0;
    // Compacts in place and keeps the order; kept never passes i, so no unread touch is
    // overwritten.
    for (size_t i = 0; i < touches_.size(); ++i) {
        if (IsFinished(touches_[i].phase)) continue;
        touches_[kept] = touches_[i];
        touches_[kept].phase = TouchPhase::Stationary;
        touches_[kept].deltaPosition = {};
        previousPositions_[kept] = touches_[kept].position;
        ++kept;
    }
    touches_.resize(kept);
    previousPositions_.resize(kept);
    for (KeyState& k : keys_) k.down = k.up = false;

    ProcessQueue();

    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.phase == TouchPhase::Began) continue;
        // Ended touches get a delta too: from (10, 10), a move to (14, 10) and an up at (15, 10)
        // in one poll give Ended with (5, 0).
        t.deltaPosition = t.position - previousPositions_[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2{}) t.phase = TouchPhase::Moved;
    }
}

void InputSystem::ProcessQueue() {
    // Once one event of a finger (or key) has to wait, all its later events wait too, so
    // each one's events keep their order; other fingers go on.
    auto waitKey = [](const RawEvent& e) {
        // Keys map to negative numbers (index 0 to -1, 3 to -4), so they don't collide with finger
        // ids from 0 up.
        return e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp ? -1 - e.id : e.id;
    };
    blocked_.clear();
    deferred_.clear();
    for (const RawEvent& e : queue_) {
        int key = waitKey(e);
        bool waiting = std::find(blocked_.begin(), blocked_.end(), key) != blocked_.end();
        // The waiting test short-circuits, so Apply never sees an event whose predecessor was held
        // back.
        if (waiting || !Apply(e)) {
            if (!waiting) blocked_.push_back(key);
            deferred_.push_back(e);
        }
    }
    queue_.swap(deferred_);
}

// True means the event is used up, even if it changed nothing; false leaves the state untouched
// and keeps the event queued.
bool InputSystem::Apply(const RawEvent& e) {
    switch (e.kind) {
        case EventKind::KeyDown: {
            KeyState& k = keys_[e.id];
            if (k.up) return false;  // went up this frame: down again next frame
            // A repeated down of a held key is consumed without raising the down flag again.
            if (!k.held) k.held = k.down = true;
            return true;
        }
        case EventKind::KeyUp: {
            KeyState& k = keys_[e.id];
            if (!k.held) return true;
            // Down, up, down within one frame therefore takes three polls: down, then up, then
            // down again.
            if (k.down) return false;  // went down this frame: up next frame
            k.held = false;
            k.up = true;
            return true;
        }
        default:
            break;
    }

    Touch* t = FindTouch(e.id);
    if (e.kind == EventKind::Down && !t) {
        touches_.push_back({e.id, TouchPhase::Began, e.position, {}});
        previousPositions_.push_back(e.position);
        return true;
    }
    if (!t) return true;  // a move or up of a finger that is not down
    // A new touch must be seen as Began before it changes, and a finished one still occupies its
    // id until the next poll removes it, so a new down waits.
    if (t->phase == TouchPhase::Began || IsFinished(t->phase)) return false;
    switch (e.kind) {
        case EventKind::Down:
        case EventKind::Move:
            t->position = e.position;
            break;
        case EventKind::Up:
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            break;
        case EventKind::Cancel:
            // The position stays as it was, since a cancel event carries only a default one.
            t->phase = TouchPhase::Canceled;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace kh
