#pragma once
// A pressable control. Its icon is the Image on the button's own object; its caption is
// the first Text among its children. A finger (or the mouse) that goes down and comes up
// on the same interactable, visible button, with the button topmost at both moments,
// clicks it. On the desktop a key bound to the button's `role` presses it while it is
// visible: E "action", Space "jump", Tab or I "backpack", M "map", Escape "close". A
// button may answer several keys: its roles separated by spaces ("close backpack").
//
// A button whose runtime listeners all belonged to components that have since been
// destroyed (and that has no scene-bound listener) would do nothing: it hides itself,
// at the latest in the LateUpdate of the frame after the owners went, or when pressed.
// This is what takes the shared action button down when the thing that offered it is
// destroyed by its own action.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace kh {

class Image;
class Text;

class Button : public Component {
public:
    KH_COMPONENT(Button)

    UiEvent<> onClick;
    bool interactable = true;
    std::string role;  // desktop key bindings, separated by spaces; empty: none
    bool HasRole(std::string_view name) const;

    // Runs the click listeners if the button is interactable and active (true when it
    // did). Code and key bindings use this; fingers go through UiSystem.
    bool Click();
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    void LateUpdate() override;

    Image* Icon() const;
    Text* Caption() const;  // also looks in inactive children
    void SetCaption(const std::string& text);

    // A finger (or key) is holding the button down: the renderer darkens it.
    bool IsPressed() const { return pressCount_ > 0; }

private:
    friend class UiSystem;
    // Drops listeners of destroyed owners; hides the button when none were left. True
    // when it hid.
    bool HideIfOrphaned();
    int pressCount_ = 0;
};

}  // namespace kh
