/*
 * Wires a row of buttons to a stored number: a click goes to SwitchState, which saves the button's
 * index and then lets MarkChosen refresh the whole row.
 */
#include "world_time/LightSettings.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace kh {

void LightSettings::Start() {
    int stored = PreferenceStore::GetInt(key, 0);
    Log::Info(std::to_string(stored));
    Handle<LightSettings> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* button = buttons[i].Get();
        if (!button) continue;
        int state = int(i);
        // Through a handle: a click after this component is gone does nothing.
        button->onClick.AddListener([self, state] {
            if (LightSettings* s = self.Get()) s->SwitchState(state);
        });
    }
    MarkChosen(stored);
}

void LightSettings::SwitchState(int state) {
    PreferenceStore::SetInt(key, state);
    PreferenceStore::Save();
    MarkChosen(state);
}

// With three buttons and state 1, buttons 0 and 2 can be pressed and button 1 cannot. A stored
// number that matches no index makes the whole row pressable.
void LightSettings::MarkChosen(int state) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* button = buttons[i].Get()) button->interactable = int(i) != state;
}

}  // namespace kh
