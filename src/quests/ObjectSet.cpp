/*
 * Lets the player fit the wheel held in the hand onto the car. Drag and restore events show a
 * guide object while the wheel is held, Update offers the action button when the player looks at
 * that guide, and Set checks the same conditions again before it swaps the guide for the fitted
 * wheel. Set then books the item out, stores the result and destroys this object, so the place
 * works once.
 */
#include "quests/ObjectSet.h"

#include "inventory/DragAndDrop.h"
#include "inventory/Hand.h"
#include "inventory/InventoryInteractionHandler.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/GemeObjectType.h"
#include "player/MessageManager.h"
#include "quests/LookRay.h"
#include "quests/QuestState.h"
#include "quests/QuestValues.h"

namespace kh {

void ObjectSet::Start() {
    // Kept as a member so that the offer in Update and the reset in Set pass the same action.
    setAction_ = [this] { Set(); };
    if (QuestValues::Read(kWheelSetKey, 1) == 1) GetWorld().Destroy(&GetObject());
}

void ObjectSet::OnEnable() { Subscribe(true); }

void ObjectSet::OnDisable() {
    Subscribe(false);
    Log::Info("Отписочка произошла");
}

void ObjectSet::OnDestroy() { Subscribe(false); }

void ObjectSet::Subscribe(bool on) {
    // The flag makes repeated calls harmless: OnDestroy after OnDisable finds nothing left to
    // remove, and a second enable cannot subscribe twice.
    if (on == subscribed_) return;
    subscribed_ = on;
    if (on) {
        DragAndDrop::itemDragged.Add(this, &ObjectSet::ActiveHelp);
        // A wheel still in the hand at the last quit comes back into it at start.
        TestSave::itemNotReturned.Add(this, &ObjectSet::ActiveHelp);
        InventoryInteractionHandler::returned.Add(this, &ObjectSet::DeactiveHelp);
    } else {
        DragAndDrop::itemDragged.Remove(this, &ObjectSet::ActiveHelp);
        TestSave::itemNotReturned.Remove(this, &ObjectSet::ActiveHelp);
        InventoryInteractionHandler::returned.Remove(this, &ObjectSet::DeactiveHelp);
    }
}

bool ObjectSet::holdWheel() const {
    // The count is tested first because GetChild(0) needs a child; only the first child counts as
    // the held item.
    if (!hold || hold->ChildCount() == 0) return false;
    const auto* type = hold->GetChild(0)->GetComponent<GemeObjectType>();
    return type && type->type == kWheelType;
}

void ObjectSet::ActiveHelp() {
    // The events do not say which item was dragged or restored, so the hand itself is asked.
    if (helpObjects && holdWheel()) helpObjects->SetActive(true);
}

void ObjectSet::DeactiveHelp() {
    if (helpObjects) helpObjects->SetActive(false);
}

void ObjectSet::Update() {
    const Object* guide = helpObjects.Get();
    ButtonVisibilityHelper::ShowButton(
        *this, kOfferReach,
        [this, guide](const RaycastHit& hit) { return guide && hit.object == guide && holdWheel(); },
        universalButton.Get(), isButtonActive, setAction_, textButton, spriteButton);
}

void ObjectSet::Set() {
    RaycastHit hit;
    // The offer may be out of date by the time of the press, so everything is tested again before
    // any change. The hit is read only after LookRay succeeds, and holdWheel guarantees the child
    // that is destroyed below.
    if (!helpObjects || !LookRay(kFitReach, hit) || hit.object != helpObjects.Get() || !holdWheel()) return;
    GetWorld().Destroy(helpObjects.Get());
    if (ActiveObjects) ActiveObjects->SetActive(true);
    // The wheel goes on the car: it leaves the player's holdings for good.
    if (Item* wheel = Hand::HeldItem(hold.Get())) Ledger::Items(wheel->itemID, -wheel->amountInStack, "use");
    GetWorld().Destroy(hold->GetChild(0));
    Log::Info("Установлено");
    if (removeButton) {
        removeButton->onClick.RemoveAllListeners();
        removeButton->GetObject().SetActive(false);
    }
    // The fitted wheel and the empty hand go in one commit: a kill between two commits
    // would lose the wheel, neither in the hand nor on the car.
    QuestValues::Write(kQuestKey, int(QuestState::Complete));
    PreferenceStore::SetInt(kWheelSetKey, 1);
    KillPoints::Reach("wheel-fitted");
    if (tSave)
        tSave->Returned();
    else
        PreferenceStore::Save();
    MessageManager::DisplayStaticMessage(kFittedMessage, kFittedSeconds);
    // The button's action captures this object, so the offer is withdrawn before the object goes.
    ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive, setAction_);
    GetWorld().Destroy(&GetObject());
}

std::vector<std::string> ObjectSet::Faults(const World& world) {
    std::vector<std::string> faults;
    for (const ObjectSet* set : world.FindAll<ObjectSet>()) {
        const std::string where = set->GetObject().Path() + ": ";
        // The chain reports at most one fault per place, and its order matters: the later tests
        // use both handles, which the first has shown to be set. Set destroys the guide before it
        // activates the fitted wheel, hence the need for two objects.
        if (!set->helpObjects || !set->ActiveObjects)
            faults.push_back(where + "the guide and the fitted wheel must both be set");
        else if (set->helpObjects.Get() == set->ActiveObjects.Get())
            faults.push_back(where + "the guide and the fitted wheel must be different objects");
        else if (set->ActiveObjects->IsChildOf(set->GetObject()))
            faults.push_back(where + "the fitted wheel must not hang under the fitting place, which goes");
    }
    return faults;
}

}  // namespace kh
