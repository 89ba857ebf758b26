/*
 * Takes a use of a bed through checks, a fade and a jump of the clock. The sleep button and
 * ShowButtonFurniture::Used both lead to OnClickSleep, which finds the bed by its own ray and
 * starts SleepRoutine. The routine fades over several frames, then calls Sleep, which draws the
 * hours for SleepFor to apply to the clock and to fatigue. sleeping_ is set from the accepted use
 * until the routine ends and blocks a second one.
 */
#include "needs/SleepingSystem.h"

#include <algorithm>
#include <cmath>

#include "furnishing/ShowButtonFurniture.h"
#include "needs/NeedType.h"
#include "needs/NeedsSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/util/Random.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "player/MyObjectTag.h"
#include "player/SceneLoader.h"
#include "world_time/TimeController.h"

namespace kh {
namespace {

constexpr float kRefusalSeconds = 2;
// The clock's phase 0 is displayed 15:00, so displayed midnight is phase hour 9.
constexpr float kMidnightPhaseHour = 9;

}  // namespace

void SleepingSystem::OnEnable() { ShowButtonFurniture::Used.Add(this, &SleepingSystem::OnClickSleep); }

void SleepingSystem::OnDisable() { ShowButtonFurniture::Used.Remove(this, &SleepingSystem::OnClickSleep); }

bool SleepingSystem::IsWorldBed(const Object& o) const { return o.CompareTag(tagBed) || o.CompareTag(payTagBed); }

void SleepingSystem::Update() {
    ButtonVisibilityHelper::ShowButton(
        *this, maxDistanceRay, [this](const RaycastHit& hit) { return hit.object && IsWorldBed(*hit.object); },
        sleepButton.Get(), isButtonActive, [this] { OnClickSleep(); }, "СПАТЬ", sleepSprite);
}

void SleepingSystem::OnClickSleep() {
    // A second use during the fade would start a second sleep.
    if (sleeping_) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Object& eye = camera->GetObject();
    RaycastHit hit;
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, maxDistanceRay) || !hit.object) return;
    NeedsSystem* needs = needSystem.Get();
    // Fatigue of exactly 70 is not tired, and neither is a missing NeedsSystem, so both end in the
    // refusal.
    const bool tired = needs && needs->FatigueAmount() < kTiredBelow;
    const Object& bed = *hit.object;
    // An object without a world bed's tag must carry a MyObjectTag of "Bed". Anything else returns
    // silently, before the tiredness test can show its message.
    if (!IsWorldBed(bed)) {
        const MyObjectTag* tag = bed.GetComponent<MyObjectTag>();
        if (!tag || tag->ObjectTag() != "Bed") return;
    }
    if (!tired) {
        MessageManager::DisplayStaticMessage("Я не хочу спать!", kRefusalSeconds);
        return;
    }
    // Charged after every other check, so a refused sleep costs nothing.
    if (bed.CompareTag(payTagBed) && !MoneyManager::RemoveMoney(kPaidBedPrice)) return;
    sleeping_ = true;
    StartRoutine(SleepRoutine());
}

Routine SleepingSystem::SleepRoutine() {
    if (Button* b = sleepButton.Get()) b->GetObject().SetActive(false);  // its flag stays set
    Image* fade = image.Get();
    const Color start = fade ? fade->color : Color{};
    Color target = start;
    target.a = 1;
    if (fade) fade->GetObject().SetActive(true);
    float elapsed = 0;
    // A duration of 0 or less skips the loop, so the division never sees it. The image is fetched
    // again each pass because it may be gone after a suspended frame. With duration 2, half a
    // second gives a quarter of the fade.
    while (elapsed < duration) {
        elapsed += Time::DeltaTime();
        if (Image* f = image.Get()) f->color = Color::Lerp(start, target, std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await NextFrame{};
    }
    if (SceneLoader::interstitialRequested.Count() == 0) Log::Error("SleepingSystem: нет InterstitialAdController");
    // The routine does not wait after raising this; the time skip follows in the same frame.
    SceneLoader::interstitialRequested.Raise();
    Sleep();
    if (Image* f = image.Get()) {
        // The next fade takes its starting colour from the image, so the original has to be put
        // back.
        f->color = start;
        f->GetObject().SetActive(false);
    }
    sleeping_ = false;
}

void SleepingSystem::Sleep() { SleepFor(Random::Range(kShortestSleep, kLongestSleep)); }

// Moves a clock that holds the time as a fraction of a day. Without a clock it returns early, and
// fatigue is not raised either.
void SleepingSystem::SleepFor(float hours) {
    TimeController* clock = timeController.Get();
    if (!clock) {
        Log::Error("SleepingSystem: нет TimeController");
        return;
    }
    const float before = clock->CurrentTime();
    float whole = 0;
    // Keeps the fraction and drops whole days: 0.9 plus 6 hours is 1.15, which becomes 0.15.
    const float after = std::clamp(std::modf(before + hours / 24, &whole), 0.0f, 1.0f);
    // Hours since displayed midnight before and after: the day turns when a multiple of
    // 24 lies between them, whatever the hour the sleep began.
    const float sinceMidnight = before * 24 - kMidnightPhaseHour;
    // From 0.25 (phase hour 6, shown as 21:00) sinceMidnight is -3. Eight hours later it is 5, the
    // floors go from -1 to 0, and the day turns. From 0.5 (03:00) it goes from 3 to 11, both
    // floors are 0, and the day stays.
    const bool turns = std::floor((sinceMidnight + hours) / 24) > std::floor(sinceMidnight / 24);
    clock->SetCurrentTime(after);
    if (turns) {
        // Days run 0 to 6; the wrap from 6 to 0 is what triggers ChangeWeekDay below.
        const int day = (clock->DayOfWeek() + 1) % 7;
        clock->SetDayOfWeek(day);
        clock->ChangeDay();
        if (day == 0) clock->ChangeWeekDay();
        // Re-armed at minute 1, so a sleep ending within 00:00 does not turn the day twice.
        clock->SetNewDayFlag(false);
    }
    clock->UpdateTime();
    clock->SaveCurrentTime();
    // Truncated to a whole number: 4 hours add 30, 7.25 hours add 62. IncreaseNeed caps the
    // result.
    if (NeedsSystem* needs = needSystem.Get()) needs->IncreaseNeed(float(int(hours * 10 - 10)), NeedType::Fatigue);
}

}  // namespace kh
