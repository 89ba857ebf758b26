#pragma once
// The interface's engine system: layout, hit testing, press dispatch, desktop key
// bindings and the helpers scenario scripts use.
//
// Every frame, in BeginFrame:
//   1. InputSystem::Poll (so the frame's touches exist whatever order the systems were
//      added in; the app adds InputSystem first, then UiSystem);
//   2. layout: layout containers place their children, every element's rectangle is
//      computed (RectTransform::LaidOutRect);
//   3. presses from the frame's touches: a finger that begins on an element presses the
//      nearest element at or above the topmost hit that carries a Button, Toggle,
//      Slider, PointerEvents or Joystick (a hit with none of them presses nothing, so a
//      panel on top blocks what is under it). The pressed element gets pointer-down;
//      sliders follow the finger; the joystick captures it; inside a ScrollView a finger
//      that moves past the drag threshold scrolls instead. When the finger lifts (or is
//      cancelled) pointer-up always follows, even if the element was hidden meanwhile
//      (it is skipped only once destroyed); a Button/Toggle is clicked when the finger
//      lifts without scrolling and the same element is still the one pressed at that
//      point, interactable and visible.
//   4. desktop keys: E "action", Space "jump", Tab / I "backpack", M "map", Escape
//      "close" press (down with the key, click on release) the topmost visible,
//      interactable button of that role whose centre is not covered.
// Raw touches are never consumed: game code sees every touch through Input.
//
// Visible = the component is enabled, its object active in the hierarchy, and its
// canvas drawn. Hit testing only sees Graphics with raycastTarget (Images by default,
// not Texts) inside their ScrollView viewports.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/core/World.h"
#include "platform/ui/Rect.h"

namespace kh {

class Button;
class Canvas;
class Graphic;
class Image;
class Joystick;
class RectTransform;
class ScrollView;
class Sprite;
class Text;
class InputSystem;

// One thing to draw, in draw order. Pointers are valid for the current call only.
struct UiDrawItem {
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    const Sprite* sprite = nullptr;  // the image's sprite as painted for this size (Sprite::AtSize)
    Rect rect;    // pixels; a pressed button's own image a little smaller
    Rect clip;    // pixels; the screen when nothing clips
    Color color;  // the graphic's colour, darkened while its button is pressed or not interactable
    float scale = 1;  // the canvas scale: font sizes and sliced borders are multiplied by it
};

class UiSystem : public EngineSystem {
public:
    // Finger ids the script helpers inject (the mouse is 0, touch fingers are small).
    static constexpr int kScriptClickFinger = 100;
    static constexpr int kScriptJoystickFinger = 102;
    static constexpr int kScriptPressFinger = 110;

    UiSystem();
    ~UiSystem() override;

    void BeginFrame(World& world) override;
    void SceneUnloading(World& world) override;

    // --- layout and drawing ---
    // Lays out every canvas of the world now (idempotent; BeginFrame does it, and
    // BuildDrawList, RaycastAll and the script helpers do it first).
    void Layout(World& world);
    // Lays out and lists what to draw, canvas by canvas (sortingOrder, then scene order),
    // each in tree order. The renderer calls this in its Render.
    void BuildDrawList(World& world, std::vector<UiDrawItem>& out);

    // --- hit testing (on World::Current()) ---
    // Objects of the raycast-target graphics under the point, topmost first. With
    // `canvas` only that canvas's elements.
    void RaycastAll(Vec2 screenPoint, std::vector<Object*>& out, const Canvas* canvas = nullptr);
    std::vector<Object*> RaycastAll(Vec2 screenPoint, const Canvas* canvas = nullptr);
    // The element a finger going down at the point would press (see above), or none.
    Object* PressTargetAt(Vec2 screenPoint);
    // Enabled, on an active object, under a drawn canvas.
    static bool IsVisible(const Component& c);

    // --- script and test helpers (World::Current()) ---
    // The one visible button or toggle whose object is named `nameOrPath`, or whose
    // path ends with it when it contains '/'. None with `error` set when there is no
    // such element, when it is hidden, or when several visible ones match.
    Object* FindClickable(std::string_view nameOrPath, std::string& error);
    // The one visible button or toggle that a finger could press at its centre whose
    // caption (its own label or a visible label among its children) reads exactly
    // `caption`. None with `error` listing the candidates when there are several.
    Object* FindByCaption(std::string_view caption, std::string& error);
    // Whether a finger at the element's centre would press it (interactable, nothing on
    // top); `centre` is that point.
    bool CanPress(Object& element, Vec2& centre, std::string& error);
    // Queues a pointer down and up at the element's centre (finger kScriptClickFinger):
    // the press happens in the next frame and the click in the frame after. Fails (with
    // `error`) when the element cannot be pressed.
    bool Tap(Object& element, std::string& error);
    // Tap on FindClickable / FindByCaption.
    bool Click(std::string_view nameOrPath, std::string& error);
    bool ClickCaption(std::string_view caption, std::string& error);
    // Pointer down (press) or up (release) at the button's centre. Every held button
    // has its own finger (kScriptPressFinger and up), so several can be held at once.
    bool Press(std::string_view nameOrPath, bool down, std::string& error);
    // Holds the visible joystick with finger kScriptJoystickFinger at the point that
    // gives `axes`; (0, 0) lifts the finger. Effective from the next frame.
    bool HoldJoystick(Vec2 axes, std::string& error);
    // Texts of visible, non-empty, not fully transparent labels, in tree order.
    void VisibleTexts(std::vector<std::string>& out);
    // Object names of visible buttons, in tree order.
    void VisibleButtonNames(std::vector<std::string>& out);
    // Pixel centre of an element as last laid out.
    static Vec2 ScreenCenter(const Component& element);

    // The current world's UiSystem, or none.
    static UiSystem* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kh
