/*
 * Eases a dot between a resting and a lit look, depending on whether an offered button can be
 * seen. Each LateUpdate turns the buttons' visibility into lit_, moves amount_ towards 1 or 0 by
 * the frame's time, and lets Apply() derive size and colour from amount_ alone. The picture is
 * separate from this state, built on first request and shared.
 */
#include "platform/ui/AimDot.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/IconShape.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"

namespace kh {

std::shared_ptr<const Sprite> AimDot::Picture() {
    static const auto picture = Sprite::Painted("AimDot", 64, 64, [](int w, int h) {
        static const IconShape rim = IconShape().Disc({0.5f, 0.5f}, 0.5f);
        static const IconShape core = IconShape().Disc({0.5f, 0.5f}, 0.36f);
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        const float size = float(std::min(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vec2 p{(x + 0.5f) / size, (y + 0.5f) / size};
                float white = core.Coverage(p, size), all = rim.Coverage(p, size);
                // The white core is laid over a black rim of 45% opacity: rim alone gives a = 0.45
                // and c = 0, full core gives 1 and 1.
                float a = white + 0.45f * all * (1 - white);
                // Colour is stored unmultiplied, hence the division; outside the disc a is 0 and
                // the guard avoids dividing by it.
                float c = a > 0 ? white / a : 0;
                size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                px[i] = px[i + 1] = px[i + 2] = uint8_t(c * 255);
                px[i + 3] = uint8_t(a * 255);
            }
        return px;
    });
    return picture;
}

// Puts the current amount_ on screen before the first LateUpdate.
void AimDot::Start() { Apply(); }

void AimDot::LateUpdate() {
    lit_ = std::any_of(offers.begin(), offers.end(),
                       [](const Handle<Button>& b) { return b && UiSystem::IsVisible(*b.Get()); });
    // At 0.12 seconds a frame of 0.03 moves a quarter of the way; zero or less jumps there in one
    // frame.
    float step = easeSeconds > 0 ? Time::DeltaTime() / easeSeconds : 1;
    amount_ = std::clamp(amount_ + (lit_ ? step : -step), 0.0f, 1.0f);
    Apply();
}

void AimDot::Apply() {
    float size = restSize + (litSize - restSize) * amount_;
    if (auto* rect = GetObject().GetComponent<RectTransform>()) rect->sizeDelta = {size, size};
    if (auto* image = GetObject().GetComponent<Image>()) image->color = Color::Lerp(restColor, litColor, amount_);
}

}  // namespace kh
