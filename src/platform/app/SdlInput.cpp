/*
 * Drains SDL's event queue once per Pump call and turns it into pointer and key calls on the
 * world's InputSystem, pause changes on the World, and a quit answer for the caller. Mouse and
 * touch positions both pass through WindowToScreen, so the input system sees drawable pixels with
 * the origin at the bottom left. State kept between calls is small: whether the left button is
 * held, which finger holds which id, and whether the render device was reset. That last flag is
 * collected separately through TakeContextLost.
 */
#include "platform/app/SdlInput.h"

#include <SDL.h>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderContext.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {
namespace {

// Arrow keys and letters stay separate keys here; a key without an entry gives nullopt, and Pump
// then drops the event.
std::optional<Key> MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_e: return Key::E;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_i: return Key::I;
        case SDLK_m: return Key::M;
        case SDLK_ESCAPE: return Key::Escape;
        // A phone's back button closes what is open, as Escape does.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_c: return Key::C;
        default: return std::nullopt;
    }
}

}  // namespace

// Looks for a slot already held by this finger before claiming a free one, so a finger keeps one
// id from touch to lift. The id is the slot index plus 1: a first finger gets 1, a second 2, and
// if the first lifts, the next new finger gets 1 again.
int SdlInput::FingerId(long long sdlFinger, bool down) {
    // SDL's finger ids are large and arbitrary; ours are small (1..kMaxFingers), above the
    // mouse's 0 and below the ids the interface keeps for scripts and keys.
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i] == sdlFinger && used_[i]) {
            // The slot is freed but its id is still returned, because the caller needs it to
            // report the lift.
            if (!down) used_[i] = false;
            return i + 1;
        }
    for (int i = 0; i < kMaxFingers; ++i)
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = sdlFinger;
            return i + 1;
        }
    return kMaxFingers;
}

Vec2 SdlInput::WindowToScreen(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight) {
    // A window with no size gets scale 1 instead of a division by zero. Example: an 800x600 window
    // with a 1600x1200 drawable scales by 2, so the point (100, 50) becomes (200, 1200 - 100) =
    // (200, 1100).
    float sx = windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.0f;
    float sy = windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.0f;
    // Window coordinates grow downward; ours grow upward from the bottom left.
    return {x * sx, float(drawableHeight) - y * sy};
}

// Queues a made-up system event that the next Pump handles like a real one. The event subsystem is
// started first because a test may call this before anything else has set SDL up.
void SdlInput::PushForTest(TestEvent event) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Zeroing matters for the key event: its repeat field must be 0 or Pump would skip it.
    SDL_Event e{};
    switch (event) {
        case TestEvent::Terminating: e.type = SDL_APP_TERMINATING; break;
        case TestEvent::Background: e.type = SDL_APP_WILLENTERBACKGROUND; break;
        case TestEvent::DeviceReset: e.type = SDL_RENDER_DEVICE_RESET; break;
        case TestEvent::BackKeyDown:
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_AC_BACK;
            break;
    }
    SDL_PushEvent(&e);
}

// Reading clears the flag, so several resets before one call are reported as a single loss.
bool SdlInput::TakeContextLost() {
    bool lost = contextLost_;
    contextLost_ = false;
    return lost;
}

// Returns at once on a quit event, leaving later events in the queue.
bool SdlInput::Pump() {
    auto* input = world_.GetSystem<InputSystem>();
    int w = context_.Width(), h = context_.Height();
    // SDL gives touches in 0..1 of the window: a window one unit across.
    auto fingerToScreen = [&](float x, float y) { return WindowToScreen(x, y, 1, 1, w, h); };
    auto mouseToScreen = [&](Uint32 windowId, int x, int y) {
        int ww = w, wh = h;
        // If the window of the event no longer exists, the drawable size stands in for the window
        // size, which makes the scale 1.
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &ww, &wh);
        return WindowToScreen(float(x), float(y), ww, wh, w, h);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report touches as mouse events under this special id. They are
                // skipped here because the finger events below already deliver them, and one tap
                // would otherwise press twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = true;
                    input->PointerDown(0, mouseToScreen(e.button.windowID, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press that was passed on, so the input system gets
                // no lift for pointer 0 without a matching press.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                    mouseDown_ = false;
                    input->PointerUp(0, mouseToScreen(e.button.windowID, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement without the button held is not forwarded; pointer 0 exists only while
                // pressed, like a finger.
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                    input->PointerMove(0, mouseToScreen(e.motion.windowID, e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                input->PointerDown(FingerId(e.tfinger.fingerId, true), fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                // Passing true keeps the finger's slot while it moves; false would free it in the
                // middle of a drag.
                input->PointerMove(FingerId(e.tfinger.fingerId, true), fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                input->PointerUp(FingerId(e.tfinger.fingerId, false), fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                // Holding a key makes the system send repeated presses. Dropping them gives one
                // KeyDown per press and keeps a held F11 from flipping fullscreen back and forth.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    context_.SetFullscreen(!context_.IsFullscreen());
                } else if (auto k = MapKey(e.key.keysym.sym)) {
                    input->KeyDown(*k);
                }
                break;
            case SDL_KEYUP:
                if (auto k = MapKey(e.key.keysym.sym)) input->KeyUp(*k);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // This event follows size changes made by the program as well as by the
                        // user, so switching fullscreen is covered too.
                        input->SetScreenSize(context_.Width(), context_.Height());
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: world_.SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: world_.SetPaused(false); break;
                    // Once the focus is gone, key releases go to another window, so anything still
                    // held would stay held without this.
                    case SDL_WINDOWEVENT_FOCUS_LOST: input->ReleaseAll(); break;
                    default: break;
                }
                break;
            // A phone may end a backgrounded app without another word: save now.
            case SDL_APP_WILLENTERBACKGROUND:
                world_.SetPaused(true);
                PreferenceStore::Save();
                break;
            case SDL_APP_DIDENTERFOREGROUND: world_.SetPaused(false); break;
            // The system ends the app: the same orderly quit as closing the window.
            case SDL_APP_TERMINATING: return false;
            // Only noted here; the owner of the graphics resources asks for it after pumping.
            case SDL_RENDER_DEVICE_RESET: contextLost_ = true; break;
            default: break;
        }
    }
    return true;
}

}  // namespace kh
