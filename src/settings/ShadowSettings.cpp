/*
 * Keeps the toggle, the quality buttons and the stored number in step. Start and the toggle both
 * go through SetShadowQuality, which updates the buttons and saves. The toggle decides only
 * between off (-1) and quality 0.
 */
#include "settings/ShadowSettings.h"

#include "platform/core/Object.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "settings/StoredSettings.h"

namespace kh {

void ShadowSettings::Start() {
    shadowQuality = StoredSettings::ShadowQuality();
    const bool on = shadowQuality >= 0;
    Toggle* toggle = shadowToggle.Get();
    // Set before the listener is attached, so that opening the screen changes nothing.
    if (toggle) toggle->SetIsOnWithoutNotify(on);
    // This call also saves: with no key stored, ShadowQuality gives -1 and -1 is written.
    SetShadowQuality(on ? shadowQuality : StoredSettings::kShadowsOff);
    if (toggle) toggle->onValueChanged.AddListener(this, &ShadowSettings::OnShadowToggleValueChanged);
    ShowButtons(on);
}

void ShadowSettings::SetShadowQuality(int quality) {
    shadowQuality = quality;
    // The button of the current quality cannot be pressed again: quality 2 blocks buttons[2] and
    // frees the others. At -1 no index matches, so all are left pressable, though ShowButtons
    // hides them.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Object* o = buttons[i].Get())
            if (Button* button = o->GetComponent<Button>()) button->interactable = int(i) != quality;
    Save();
}

void ShadowSettings::OnShadowToggleValueChanged(bool isOn) {
    ShowButtons(isOn);
    SetShadowQuality(isOn ? 0 : StoredSettings::kShadowsOff);
}

void ShadowSettings::ShowButtons(bool shown) {
    for (const Handle<Object>& h : buttons)
        if (Object* o = h.Get()) o->SetActive(shown);
}

void ShadowSettings::Save() {
    PreferenceStore::SetInt(StoredSettings::kShadowQualityKey, shadowQuality);
    PreferenceStore::Save();
}

}  // namespace kh
