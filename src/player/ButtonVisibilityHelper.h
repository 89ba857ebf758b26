#pragma once
// The one contextual action button shared by every interaction. Each interacting
// component calls one ShowButton form every frame with its reach, its condition on the
// look ray's hit, and (for the captioned forms) its caption, icon and action; it keeps
// its own "shown on my behalf" flag and passes it by reference. The captioned forms take
// the calling component as the owner of the action: once that component is destroyed its
// action is never run, and the button hides itself (see Button).
//
// The look ray starts at the main camera and runs along its forward. While no main
// camera is active (the player sits in a car) every form does nothing at all.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Handle.h"

namespace kh {

class Button;
class Component;
class Object;
class Sprite;
class Text;
struct RaycastHit;

class ButtonVisibilityHelper {
public:
    // May be evaluated twice in one call: keep it free of side effects.
    using Condition = std::function<bool(const RaycastHit&)>;
    using Action = std::function<void()>;

    // The object whose hit last showed the button through a captioned, two-button or
    // panel form. Reads none once that object is destroyed, and at every scene load.
    static inline Handle<Object> lastTarget;

    // 1. Show or hide only; caption, icon, listeners and lastTarget are left alone.
    static void ShowButton(float maxDistance, const Condition& condition, Button* button,
                           bool& isButtonActive);
    // 2. Captioned: on a new target the button is reset and shown with this action.
    static void ShowButton(const Component& owner, float maxDistance, const Condition& condition,
                           Button* button, bool& isButtonActive, const Action& action,
                           std::string_view buttonText, const std::shared_ptr<const Sprite>& imageButton);
    // 3. Two buttons: `selectButton` true picks button1, false button2. A missing chosen
    //    button ends the call.
    static void ShowButton(const Component& owner, float maxDistance, const Condition& condition,
                           const Condition& selectButton, Button* button1, Button* button2,
                           bool& isButton1Active, bool& isButton2Active, const Action& action,
                           std::string_view buttonText, const std::shared_ptr<const Sprite>& imageButton);
    // 4. Captioned with an information panel shown beside the button.
    static void ShowButton(const Component& owner, float maxDistance, const Condition& condition,
                           Button* button, bool& isButtonActive, const Action& action,
                           std::string_view buttonText, const std::shared_ptr<const Sprite>& imageButton,
                           Object* panel, Text* text, std::string_view info);

    // Empty caption, no icon, no listeners (scene-bound ones stay), hidden, flag cleared.
    static void ResetButton(Button* button, bool& isButtonActive, const Action& action = {});
    // After an action changed or removed its target: the next frame shows the button
    // afresh for whatever is then in view. The button itself is not touched.
    static void ResetLastTarget(bool& isButtonActive);

    // lastTarget returns to none at every scene load.
    static void RegisterSceneResets();

private:
    static bool CameraIsActive();
    // Casts the look ray; true for a hit that passes `condition`.
    static bool ValidHit(float maxDistance, const Condition& condition, RaycastHit& hit);
    // Caption, icon and listener on a hidden button, then shows it.
    static void Present(const Component& owner, Button& button, bool& isButtonActive, const Action& action,
                        std::string_view buttonText, const std::shared_ptr<const Sprite>& imageButton);
};

}  // namespace kh
