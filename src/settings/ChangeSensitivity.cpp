/*
 * Connects the sensitivity slider to its stored value: Start shows the number PlayerController
 * reports, then listens, and each later change is stored under PlayerController's key.
 */
#include "settings/ChangeSensitivity.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "settings/SliderSetting.h"

namespace kh {

void ChangeSensitivity::Start() {
    Slider* s = slider.Get();
    if (!s) {
        Log::Error("ChangeSensitivity: нет слайдера");
        return;
    }
    // Shown before the listener is attached, so filling in the slider cannot come back through
    // OnValueChanged as a store.
    SliderSetting::Show(*s, ValueSlider.Get(), PlayerController::StoredSensitivity());
    s->onValueChanged.AddListener(this, &ChangeSensitivity::OnValueChanged);
}

void ChangeSensitivity::ChangeValueSlider() {
    if (Slider* s = slider.Get()) SliderSetting::Store(*s, ValueSlider.Get(), PlayerController::kSensitivityKey);
}

}  // namespace kh
