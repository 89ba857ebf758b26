#include "platform/ui/Button.h"

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kh {

bool Button::HideIfOrphaned() {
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

}  // namespace kh
