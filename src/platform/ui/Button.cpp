/*
 * Runs a button's click listeners and hides the button once they are gone with their owners. The
 * frame update and Click() share one orphan check, so a press between updates cannot invoke an
 * emptied button.
 */
#include "platform/ui/Button.h"

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kh {

bool Button::HideIfOrphaned() {
    // Zero dropped means no owner died, so a button that never had listeners stays visible.
    if (onClick.DropDeadListeners() == 0 || onClick.ListenerCount() > 0) return false;
    GetObject().SetActive(false);
    return true;
}

void Button::LateUpdate() { HideIfOrphaned(); }

bool Button::Click() {
    if (HideIfOrphaned() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

Image* Button::Icon() const { return GetObject().GetComponent<Image>(); }

Text* Button::Caption() const { return GetObject().GetComponentInDescendants<Text>(true); }

void Button::SetCaption(const std::string& text) {
    if (Text* t = Caption()) t->text = text;
}

bool Button::HasRole(std::string_view name) const {
    if (name.empty()) return false;
    std::string_view rest = role;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        // Whole words are compared: "close backpack" has the role "backpack" but not "back".
        if (rest.substr(0, space) == name) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

}  // namespace kh
