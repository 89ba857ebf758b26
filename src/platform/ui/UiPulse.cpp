/*
 * Animates an element's size and image colour around a recorded resting look: Play records it,
 * Update applies the offset, and Restore puts it back at the end or when the component is disabled
 * midway.
 */
#include "platform/ui/UiPulse.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kh {

void UiPulse::Play() {
    // During a pulse the current size is already swollen; recording it again would make the
    // element grow with every repeated Play.
    if (left_ <= 0) {
        auto* rect = GetObject().GetComponent<RectTransform>();
        auto* image = GetObject().GetComponent<Image>();
        restSize_ = rect ? rect->sizeDelta : Vec2{};
        restColor_ = image ? image->color : Color::White();
    }
    left_ = seconds;
}

void UiPulse::Update() {
    if (left_ <= 0) return;
    left_ -= Time::DeltaTime();
    if (left_ <= 0) {
        Restore();
        return;
    }
    // One smooth hump: 0 at both ends, 1 half way.
    float k = std::sin(kPi * (1 - left_ / seconds));
    // With grow at 0.22 a 100-unit side peaks at 122 half way.
    if (auto* rect = GetObject().GetComponent<RectTransform>()) rect->sizeDelta = restSize_ * (1 + grow * k);
    if (auto* image = GetObject().GetComponent<Image>()) image->color = Color::Lerp(restColor_, glow, k);
}

void UiPulse::OnDisable() {
    if (left_ > 0) Restore();
}

void UiPulse::Restore() {
    left_ = 0;
    if (auto* rect = GetObject().GetComponent<RectTransform>()) rect->sizeDelta = restSize_;
    if (auto* image = GetObject().GetComponent<Image>()) image->color = restColor_;
}

}  // namespace kh
