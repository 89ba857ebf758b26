/*
 * Both the label and the stored number are taken from the slider's own value, so they cannot
 * disagree. Show puts a value in and Store takes it out; a missing label is skipped.
 */
#include "settings/SliderSetting.h"

#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"

namespace kh::SliderSetting {
namespace {

void Label(const Slider& slider, Text* valueLabel) {
    if (valueLabel) FormatTo(valueLabel->text, "{0}", slider.Value());
}

}  // namespace

void Show(Slider& slider, Text* valueLabel, float value) {
    slider.SetValueWithoutNotify(value);
    Label(slider, valueLabel);
}

void Store(const Slider& slider, Text* valueLabel, std::string_view key) {
    Label(slider, valueLabel);
    // Each call flushes the store at once, so a change does not wait for a later save.
    PreferenceStore::SetFloat(key, slider.Value());
    PreferenceStore::Save();
}

}  // namespace kh::SliderSetting
