/*
 * Casts a ray from the main camera on each ShowButton call and shows or hides a button by whether
 * the hit meets the caller's condition. The caller owns the active flag, and the button is touched
 * when that flag or the target changes, so a steady aim leaves it alone. The overloads that take
 * an action also share one lastTarget: a hit on another object resets the button first, which lets
 * Present fill it again for the new target.
 */
#include "player/ButtonVisibilityHelper.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kh {

// The target is static and would otherwise outlive the scene that its object belongs to.
void ButtonVisibilityHelper::RegisterSceneResets() {
    SceneStatics::OnSceneLoad(&lastTarget, [] { lastTarget.Reset(); });
}

// Must pass before ValidHit runs, since that dereferences the main camera without a check.
bool ButtonVisibilityHelper::CameraIsActive() {
    Camera* camera = Camera::Main();
    return camera && camera->GetObject().ActiveInHierarchy();
}

// A ray that hits nothing counts as invalid, and the condition is not called for it. `hit` goes
// back to the caller, which compares its object with lastTarget.
bool ButtonVisibilityHelper::ValidHit(float maxDistance, const Condition& condition, RaycastHit& hit) {
    const Object& eye = Camera::Main()->GetObject();
    return Physics::Raycast(eye.Position(), eye.Forward(), hit, maxDistance) && condition(hit);
}

// Meant to run only while the flag is false: each call adds a listener, and taking listeners off
// is left to ResetButton. The caption and the icon are optional.
void ButtonVisibilityHelper::Present(const Component& owner, Button& button, bool& isButtonActive,
                                     const Action& action, std::string_view buttonText,
                                     const std::shared_ptr<const Sprite>& imageButton) {
    Object& o = button.GetObject();
    if (Text* caption = button.Caption()) caption->text.assign(buttonText);
    if (Image* icon = button.Icon()) icon->sprite = imageButton;
    button.onClick.AddListener(owner, action);
    o.SetActive(true);
    isButtonActive = true;
}

// Only toggles visibility, leaving caption, icon, listeners and lastTarget alone. The flag follows
// the hit even when `button` is null.
void ButtonVisibilityHelper::ShowButton(float maxDistance, const Condition& condition, Button* button,
                                        bool& isButtonActive) {
    if (!CameraIsActive()) return;
    RaycastHit hit{};
    bool valid = ValidHit(maxDistance, condition, hit);
    if (valid && !isButtonActive) {
        if (button) button->GetObject().SetActive(true);
        isButtonActive = true;
    } else if (!valid && isButtonActive) {
        if (button) button->GetObject().SetActive(false);
        isButtonActive = false;
    }
}

void ButtonVisibilityHelper::ShowButton(const Component& owner, float maxDistance, const Condition& condition,
                                        Button* button, bool& isButtonActive, const Action& action,
                                        std::string_view buttonText,
                                        const std::shared_ptr<const Sprite>& imageButton) {
    if (!CameraIsActive()) return;
    RaycastHit hit{};
    if (ValidHit(maxDistance, condition, hit)) {
        // Moving straight from one valid object to another never passes through the invalid
        // branch, so the reset happens here. It also lowers the flag, which makes the next step
        // present the button for the new object.
        if (!(lastTarget == hit.object)) {
            ResetButton(button, isButtonActive);
            lastTarget = hit.object;
        }
        // While the same object stays in view and the flag is up, a different action, text or
        // image passed in has no effect.
        if (!isButtonActive && button)
            Present(owner, *button, isButtonActive, action, buttonText, imageButton);
    } else if (isButtonActive) {
        // Only a caller whose button is up clears the shared target; one with nothing shown leaves
        // it as another caller may have set it.
        ResetButton(button, isButtonActive);
        lastTarget.Reset();
    }
}

void ButtonVisibilityHelper::ShowButton(const Component& owner, float maxDistance, const Condition& condition,
                                        const Condition& selectButton, Button* button1, Button* button2,
                                        bool& isButton1Active, bool& isButton2Active, const Action& action,
                                        std::string_view buttonText,
                                        const std::shared_ptr<const Sprite>& imageButton) {
    if (!CameraIsActive()) return;
    RaycastHit hit{};
    if (ValidHit(maxDistance, condition, hit)) {
        bool first = selectButton(hit);
        Button* chosen = first ? button1 : button2;
        // Bound by reference so that Present raises the flag of the button actually chosen.
        bool& chosenActive = first ? isButton1Active : isButton2Active;
        // Leaves before any reset, so with no button to show both flags and lastTarget stay as
        // they are.
        if (!chosen) return;
        if (!(lastTarget == hit.object)) {
            // Both are reset because the previous object may have selected the other button.
            ResetButton(button1, isButton1Active);
            ResetButton(button2, isButton2Active);
            lastTarget = hit.object;
        }
        if (!chosenActive) Present(owner, *chosen, chosenActive, action, buttonText, imageButton);
    } else if (isButton1Active || isButton2Active) {
        ResetButton(button1, isButton1Active);
        ResetButton(button2, isButton2Active);
        lastTarget.Reset();
    }
}

void ButtonVisibilityHelper::ShowButton(const Component& owner, float maxDistance, const Condition& condition,
                                        Button* button, bool& isButtonActive, const Action& action,
                                        std::string_view buttonText,
                                        const std::shared_ptr<const Sprite>& imageButton, Object* panel,
                                        Text* text, std::string_view info) {
    if (!CameraIsActive()) return;
    RaycastHit hit{};
    if (ValidHit(maxDistance, condition, hit)) {
        // A new target resets only the button; the show below rewrites the panel's text.
        if (!(lastTarget == hit.object)) {
            ResetButton(button, isButtonActive);
            lastTarget = hit.object;
        }
        // The panel and its text are filled only together with the button, so a null `button`
        // keeps them unchanged as well.
        if (!isButtonActive && button) {
            Present(owner, *button, isButtonActive, action, buttonText, imageButton);
            if (panel) panel->SetActive(true);
            if (text) text->text.assign(info);
        }
    } else if (isButtonActive) {
        ResetButton(button, isButtonActive);
        lastTarget.Reset();
        // The panel closes only when the valid target is lost; moving to another one leaves it
        // open.
        if (panel) panel->SetActive(false);
        if (text) text->text.clear();
    }
}

// The flag drops even for a null button, so the caller's state cannot stay active without one.
void ButtonVisibilityHelper::ResetButton(Button* button, bool& isButtonActive, const Action& /*action*/) {
    isButtonActive = false;
    if (!button) return;
    if (Text* caption = button->Caption()) caption->text.clear();
    if (Image* icon = button->Icon()) icon->sprite = nullptr;
    button->onClick.RemoveAllListeners();
    button->GetObject().SetActive(false);
}

// Forgets the target and lowers the flag without touching a button: its visibility, caption and
// listeners stay as they were.
void ButtonVisibilityHelper::ResetLastTarget(bool& isButtonActive) {
    lastTarget.Reset();
    isButtonActive = false;
}

}  // namespace kh
