/*
 * Loads a stored on/off state into a toggle, then listens to it and stores each change.
 */
#include "world_time/DynamicLight.h"

#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Toggle.h"

namespace kh {

bool DynamicLight::StoredOn() { return PreferenceStore::HasKey(kKey) && PreferenceStore::GetInt(kKey, 0) == 1; }

void DynamicLight::Start() {
    Toggle* toggle = myToggle.Get();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(StoredOn());
    toggle->onValueChanged.AddListener(this, &DynamicLight::SaveToggleState);
}

void DynamicLight::OnDestroy() {
    if (Toggle* toggle = myToggle.Get()) toggle->onValueChanged.RemoveListener(this, &DynamicLight::SaveToggleState);
}

void DynamicLight::SaveToggleState(bool isOn) {
    PreferenceStore::SetInt(kKey, isOn ? 1 : 0);
    PreferenceStore::Save();
    // Raised after the write, because DynamicLightFollower answers by reading StoredOn() and would
    // otherwise see the old state.
    StateChanged.Raise();
}

}  // namespace kh
