/*
 * Ties a slider to the float stored under saveKey. Start shows the stored number, or defaultValue
 * when there is no finite one, and each change after that is written back.
 */
#include "settings/ChangeValueGrass.h"

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/Slider.h"
#include "settings/SliderSetting.h"
#include "settings/StoredSettings.h"

namespace kh {

void ChangeValueGrass::Start() {
    Slider* s = slider.Get();
    if (!s || saveKey.empty()) {
        Log::Error("ChangeValueGrass на " + GetObject().Name() + ": нет слайдера или ключа");
        return;
    }
    // The number is shown as stored, without scaling: a density slider at 6 stores 6, and
    // GrassDensity divides it by 20 when it reads the key.
    SliderSetting::Show(*s, ValueSlider.Get(), StoredSettings::FiniteFloat(saveKey, defaultValue));
    s->onValueChanged.AddListener(this, &ChangeValueGrass::OnValueChanged);
}

void ChangeValueGrass::ChangeValueSlider() {
    Slider* s = slider.Get();
    if (s && !saveKey.empty()) SliderSetting::Store(*s, ValueSlider.Get(), saveKey);
}

}  // namespace kh
