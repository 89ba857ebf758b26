/*
 * Keeps a run in atWork, the list of waiting mailboxes and the count of delivered letters.
 * Entering the volume wires the job button to StartWork or EndWork; during a run Update looks for
 * a waiting mailbox in front of the player and PutMail takes it off the list. The save names
 * mailboxes by their position in postBoxes, so that list must be filled before Load and its order
 * must match between sessions. StartWork and Load both add mailboxes through Mark, which keeps
 * marker and list in step.
 */
#include "jobs/PostmanWork.h"

#include <algorithm>

#include "construction/SavedCounter.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"
#include "platform/util/Random.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "vehicles/GetInCar.h"

namespace kh {

namespace {
// Beyond this no count is believed (the pay must stay far from overflowing).
constexpr int kMaxSavedCount = 10000;
std::string BoxKey(int i) {
    return PostmanWork::kActiveBoxKey + std::to_string(i);
}
}  // namespace

void PostmanWork::Start() {
    putAction_ = [this] { PutMail(); };
    postBoxes.clear();
    // Done before Load, which turns saved positions back into mailboxes through this list.
    for (Object* box : GetWorld().FindAllWithTag(kMailboxTag)) postBoxes.emplace_back(box);
    if (postBoxes.empty()) Log::Warning(kNoMailboxes);
    wired_ = workButton && infoPanel && universalButton;
    if (!wired_) {
        Log::Warning("PostmanWork " + GetObject().Name() +
                     ": the job button, the action button or the panel is missing");
        return;
    }
    _textButton = workButton->Caption();
    _spriteButton = workButton->Icon();
    // Looked up before Load, because restoring a run writes its progress into this text.
    infoPanelText = infoPanel->GetComponentInChildren<Text>(true);
    // Integer division: 10 mailboxes give a minimum of 3 letters.
    minimumNumberEmails = int(postBoxes.size()) / 3;
    Load();
}

void PostmanWork::OnEnable() {
    // Getting into a car clears the job button just as walking out of the volume does.
    GetInCar::actionSit.Add(this, &PostmanWork::OffButton);
}
void PostmanWork::OnDisable() {
    GetInCar::actionSit.Remove(this, &PostmanWork::OffButton);
}

void PostmanWork::Load() {
    if (!PreferenceStore::HasKey(kAtWorkKey)) return;
    atWork = PreferenceStore::TypeOf(kAtWorkKey) == PreferenceType::Int &&
             PreferenceStore::GetInt(kAtWorkKey) == 1;
    const int count = int(postBoxes.size());
    // A run never has more letters than mailboxes, nor more delivered than given out.
    numberEmails = SavedCounter::ReadOrZero(kNumberEmailsKey, std::min(count, kMaxSavedCount));
    // Limited by the count read just before, so the order of these two reads matters.
    index = SavedCounter::ReadOrZero(kIndexKey, numberEmails);
    if (!atWork) return;
    const int waiting = SavedCounter::ReadOrZero(kActiveBoxCountKey, count);
    for (int i = 0; i < waiting; ++i) {
        const std::string key = BoxKey(i);
        // The default of -1 sends a missing key into the same rejection as a bad position. With 12
        // mailboxes, 0 to 11 are accepted.
        const int p = PreferenceStore::GetInt(key, -1);
        if (PreferenceStore::TypeOf(key) != PreferenceType::Int || p < 0 || p >= count) {
            Log::Warning(Format("Saved mailbox '{0}' is not a position among the {1} mailboxes; skipped.",
                                key, count));
            continue;
        }
        Object* box = postBoxes[size_t(p)].Get();
        // Marking a mailbox twice would list it twice, while one letter removes both entries, and
        // the run could then not reach its full count.
        if (!box || Waiting(*box)) {
            Log::Warning(Format("Saved mailbox '{0}' = {1} repeats an earlier one; skipped.", key, p));
            continue;
        }
        Mark(*box);
    }
    infoPanel->SetActive(true);
    ShowProgress();
}

// The marker is optional: a mailbox without a child still joins the list and can take a letter.
void PostmanWork::Mark(Object& box) {
    if (box.ChildCount() > 0) box.GetChild(0)->SetActive(true);
    activeBoxes.emplace_back(&box);
}

bool PostmanWork::Waiting(const Object& box) const {
    return std::any_of(activeBoxes.begin(), activeBoxes.end(),
                       [&](const Handle<Object>& h) { return h == &box; });
}

// Gives the number the save uses for a mailbox, or -1 for one not in the list, which Load rejects.
int PostmanWork::PositionOf(const Object& box) const {
    for (size_t i = 0; i < postBoxes.size(); ++i)
        if (postBoxes[i] == &box) return int(i);
    return -1;
}

void PostmanWork::ShowProgress() {
    if (!infoPanelText) return;
    // All letters are delivered: 6 of 6 shows 6 * 200 = 1200 roubles. The action button is cleared
    // too, as no mailbox is left to use it on.
    if (index == numberEmails) {
        infoPanelText->text = Format("У вас не осталось писем, вернитесь на почту за оплатой ({0} руб.)",
                                     index * kPayPerLetter);
        ButtonVisibilityHelper::ResetButton(universalButton.Get(), isButtonActive);
        return;
    }
    infoPanelText->text =
        Format("Доставлено писем {0}/{1}, заработано {2} руб.", index, numberEmails, index * kPayPerLetter);
}

void PostmanWork::OnTriggerEnter(Collider& other) {
    if (!wired_ || !other.GetObject().CompareTag("Player")) return;
    Button& button = *workButton;
    button.onClick.RemoveAllListeners();  // entering twice still offers one action
    if (_spriteButton) _spriteButton->sprite = spriteButton;
    if (atWork) {
        button.onClick.AddListener(this, &PostmanWork::EndWork);
        if (_textButton) _textButton->text = Format("Заработано {0} руб.", index * kPayPerLetter);
    } else {
        button.onClick.AddListener(this, &PostmanWork::StartWork);
        if (_textButton) _textButton->text = "Начать работу (1 письмо = 200р)";
    }
    button.GetObject().SetActive(true);
}

void PostmanWork::OnTriggerExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) OffButton();
}

void PostmanWork::OffButton() {
    if (!workButton) return;
    workButton->onClick.RemoveAllListeners();
    workButton->GetObject().SetActive(false);
    if (_textButton) _textButton->text.clear();
    if (_spriteButton) _spriteButton->sprite = nullptr;
}

void PostmanWork::StartWork() {
    if (atWork) return;
    const int count = int(postBoxes.size());
    // The upper bound is exclusive: 10 mailboxes with a minimum of 3 give 3 to 9 letters. The
    // comparison avoids drawing from an empty range when there are no mailboxes.
    numberEmails =
        count > minimumNumberEmails ? Random::Range(minimumNumberEmails, count) : minimumNumberEmails;
    index = 0;
    const int live = int(
        std::count_if(postBoxes.begin(), postBoxes.end(), [](const Handle<Object>& h) { return bool(h); }));
    numberEmails = std::min(numberEmails, live);  // a mailbox removed since the start cannot be drawn
    // Draws positions until enough different mailboxes are marked, ignoring repeats and removed
    // ones. It can end only because numberEmails was limited to the live mailboxes above.
    while (int(activeBoxes.size()) < numberEmails) {
        Object* box = postBoxes[size_t(Random::Range(0, count))].Get();
        if (box && !Waiting(*box)) Mark(*box);
    }
    OffButton();
    infoPanel->SetActive(true);
    if (infoPanelText) infoPanelText->text = "Доставлено 0 писем";
    atWork = true;
    MessageManager::DisplayStaticMessage(Format("Вам выдано {0} писем", numberEmails), 5);
    Save();
}

void PostmanWork::Update() {
    if (!wired_ || !atWork) return;
    ButtonVisibilityHelper::ShowButton(
        *this, maxDistanceRay,
        [this](const RaycastHit& hit) {
            // The test also records the mailbox it accepts, and that is how PutMail knows where a
            // later press belongs.
            if (!hit.object->CompareTag(kMailboxTag) || !Waiting(*hit.object)) return false;
            currentSelectedBox = hit.object;
            return true;
        },
        universalButton.Get(), isButtonActive, putAction_, "ПОЛОЖИТЬ", spriteUnButton);
}

void PostmanWork::PutMail() {
    Object* box = currentSelectedBox.Get();
    // The mailbox may have been removed or served since it was selected, so a repeated press
    // neither counts nor pays twice.
    if (!box || !Waiting(*box)) return;
    if (box->ChildCount() > 0) box->GetChild(0)->SetActive(false);
    std::erase_if(activeBoxes, [&](const Handle<Object>& h) { return h == box; });
    currentSelectedBox.Reset();
    // Counted before the text and the save, since both read index.
    ++index;
    if (audioSource && putSound && audioSource->IsActiveAndEnabled()) audioSource->PlayOneShot(putSound);
    ShowProgress();
    Save();
}

// Can be called before all letters are delivered: the remaining markers are hidden and only
// delivered letters are paid.
void PostmanWork::EndWork() {
    for (const Handle<Object>& box : activeBoxes)
        if (box && box->ChildCount() > 0) box->GetChild(0)->SetActive(false);
    activeBoxes.clear();
    OffButton();
    atWork = false;
    // Taken before index is reset: 7 letters pay 1400 roubles. A second call would add 0.
    const int amount = index * kPayPerLetter;
    if (infoPanelText) infoPanelText->text.clear();
    infoPanel->SetActive(false);
    index = 0;
    // The ended run is written before the pay, and the pay's flush saves both: a kill
    // in between can never pay the same letters twice.
    WriteKeys();
    MoneyManager::AddMoney(amount);
    PreferenceStore::Save();
}

// Sets the keys without flushing, which lets EndWork add the pay before its own flush.
void PostmanWork::WriteKeys() const {
    PreferenceStore::SetInt(kAtWorkKey, atWork ? 1 : 0);
    PreferenceStore::SetInt(kIndexKey, index);
    PreferenceStore::SetInt(kNumberEmailsKey, numberEmails);
    // The list shrinks as letters are delivered, and keys past its end keep old values. Going from
    // 4 to 3 leaves ActiveBox_3 in the store, and this count stops Load before it.
    PreferenceStore::SetInt(kActiveBoxCountKey, int(activeBoxes.size()));
    for (size_t i = 0; i < activeBoxes.size(); ++i)
        if (activeBoxes[i]) PreferenceStore::SetInt(BoxKey(int(i)), PositionOf(*activeBoxes[i]));
}

void PostmanWork::Save() const {
    WriteKeys();
    PreferenceStore::Save();
}

}  // namespace kh
