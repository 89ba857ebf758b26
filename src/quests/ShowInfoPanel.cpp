/*
 * Shows the panel unless the stored flag is nonzero. Closing hides it, sets the flag to 1 and
 * saves, so later starts return before touching the panel.
 */
#include "quests/ShowInfoPanel.h"

#include "platform/core/Object.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace kh {

void ShowInfoPanel::Start() {
    if (PreferenceStore::GetInt(key) != 0) return;
    if (panel) panel->SetActive(true);
    if (button) button->onClick.AddListener(this, &ShowInfoPanel::OnClickClose);
}

void ShowInfoPanel::OnClickClose() {
    if (panel) panel->SetActive(false);
    PreferenceStore::SetInt(key, 1);
    PreferenceStore::Save();
}

}  // namespace kh
