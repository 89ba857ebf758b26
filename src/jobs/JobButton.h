#pragma once
// A job giver's own button on the interface: shown with the giver's icon, a caption and
// one click listener while the player stands in the giver's volume, cleared when the
// player leaves or gets into a car.
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace kh {

class Sprite;

namespace jobs {

// How long a job giver's refusal stays on screen.
inline constexpr float kRefusalSeconds = 4;

inline bool IsPlayer(const Collider& other) { return other.GetObject().CompareTag("Player"); }

template <class C>
void ShowJobButton(Button* button, const std::shared_ptr<const Sprite>& icon, const std::string& caption,
                   C* owner, void (C::*method)()) {
    if (!button) return;
    button->onClick.RemoveAllListeners();  // one listener however often the player comes in
    button->onClick.AddListener(owner, method);
    button->SetCaption(caption);
    if (Image* image = button->Icon()) image->sprite = icon;
    button->GetObject().SetActive(true);
}

// Listeners removed, hidden, caption empty, no image.
inline void ClearJobButton(Button* button) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->GetObject().SetActive(false);
    button->SetCaption({});
    if (Image* image = button->Icon()) image->sprite = nullptr;
}

}  // namespace jobs
}  // namespace kh
