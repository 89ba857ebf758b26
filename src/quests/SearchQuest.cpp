/*
 * Shows or removes a hidden object by its quest's stored state and lets the player take it. Start
 * and each taskSelected event run UpdateState, while Update offers the button whose action is
 * TakeObject, which writes Complete and destroys the object.
 */
#include "quests/SearchQuest.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "quests/DialogManager.h"
#include "quests/LookRay.h"
#include "quests/QuestValues.h"

namespace kh {

void SearchQuest::Start() {
    takeAction_ = [this] { TakeObject(); };
    DialogManager::taskSelected.Add(this, &SearchQuest::UpdateState);
    UpdateState();
}

void SearchQuest::OnDestroy() { DialogManager::taskSelected.Remove(this, &SearchQuest::UpdateState); }

void SearchQuest::UpdateState() {
    // The subscription lasts until OnDestroy, so an event can still arrive after destruction was
    // requested.
    if (IsDestroyRequested()) return;
    int value = QuestValues::Read(questName);
    questState = QuestState(value);
    if (value == int(QuestState::Complete) || value == int(QuestState::Reward))
        GetWorld().Destroy(&GetObject());
    else if (value == int(QuestState::Active))
        GetObject().SetActive(true);
    else if (value == int(QuestState::Inactive))
        GetObject().SetActive(false);
}

void SearchQuest::Update() {
    const Object* self = &GetObject();
    ButtonVisibilityHelper::ShowButton(
        *this, maxDistanceRay, [self](const RaycastHit& hit) { return hit.object && hit.object->IsChildOf(*self); },
        universalButton.Get(), isButtonActive, takeAction_, kCaption, spriteButton);
}

bool SearchQuest::LookedAt() const {
    RaycastHit hit;
    return LookRay(maxDistanceRay, hit) && hit.object->IsChildOf(GetObject());
}

void SearchQuest::TakeObject() {
    // Look and stored state are checked again at the press, so a button left over from an earlier
    // frame cannot complete a quest that is not Active.
    if (!LookedAt() || QuestValues::Read(questName) != int(QuestState::Active)) return;
    QuestValues::Write(questName, int(QuestState::Complete));
    GetWorld().Destroy(&GetObject());
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive, takeAction_);
}

}  // namespace kh
