/*
 * Lowers food, water and fatigue with time, drains health for each of them that is empty, and
 * mirrors the four values in the bars and the preference store. Start loads the values, Update
 * changes and writes them, and other code raises them through IncreaseNeed. At zero health Update
 * clears condition, which stops both the fall and the writes until RewardedAdsSaveGame sets it
 * again or StartOver reloads the scene.
 */
#include "needs/NeedsSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "inventory/SaveLoadInventory.h"
#include "needs/SaveWipe.h"
#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace kh {
namespace {

constexpr float kFullNeed = 100;

// A saved need: an absent key or one of another type keeps `fallback`; a value that is
// not a number or lies outside 0..100 is put right with a diagnostic.
float LoadNeed(std::string_view key, float fallback) {
    float value = PreferenceStore::GetFloat(key, fallback);
    // Must come before the range test: comparisons with NaN are false, so it would pass as valid.
    // Infinities also become 100 here instead of being clamped, even the negative one.
    if (!std::isfinite(value)) {
        Log::Warning("Saved need \"" + std::string(key) + "\" is not a number; using 100.");
        return kFullNeed;
    }
    if (value < 0 || value > kFullNeed) {
        Log::Warning("Saved need \"" + std::string(key) + "\" = " + std::to_string(value) + " is outside 0..100.");
        // 130 becomes 100 and -5 becomes 0.
        return std::clamp(value, 0.0f, kFullNeed);
    }
    return value;
}

// The fill is a fraction, so 45 shows as 0.45. A missing bar is skipped.
void SetBar(Image* bar, float value) {
    if (bar) bar->fillAmount = value / kFullNeed;
}

}  // namespace

void NeedsSystem::Awake() {
    S = this;
    savePath = SaveLoadInventory::DefaultPath();
}

void NeedsSystem::Start() {
    // The field's own value is the fallback, so a first game starts from what the component was
    // given.
    healthAmount = LoadNeed(kHealthKey, healthAmount);
    foodAmount = LoadNeed(kFoodKey, foodAmount);
    waterAmount = LoadNeed(kWaterKey, waterAmount);
    fatigueAmount = LoadNeed(kFatigueKey, fatigueAmount);
    // A need that would empty in no time at all would empty at once: it stands still.
    for (auto [name, seconds] : {std::pair{"secondsToEmptyHealth", secondsToEmptyHealth},
                                 {"secondsToEmptyFood", secondsToEmptyFood},
                                 {"secondsToEmptyWater", secondsToEmptyWater},
                                 {"secondsToEmptyFatigue", secondsToEmptyFatigue}})
        if (!(seconds > 0))
            Log::Warning(std::string("NeedsSystem.") + name + " is not above 0; that need does not fall.");
    ShowBars();
}

void NeedsSystem::Update() {
    if (!condition) return;
    const float dt = Time::DeltaTime();
    Fall(foodAmount, secondsToEmptyFood, foodIndicator.Get(), dt);
    Fall(waterAmount, secondsToEmptyWater, waterIndicator.Get(), dt);
    Fall(fatigueAmount, secondsToEmptyFatigue, fatigueIndicator.Get(), dt);
    // Tested before the drain, so the frame that brings health to 0 still draws and saves it, and
    // the panel follows on the next Update. A saved health of 0 therefore ends the game on the
    // first Update after loading.
    if (healthAmount <= 0) {
        Log::Info("Умер");
        if (panelGameOver) panelGameOver->SetActive(true);
        condition = false;
    } else {
        // The drains add up: at 600 seconds, one empty need takes full health down in 600 seconds,
        // two in 300 and three in 200.
        for (float need : {foodAmount, waterAmount, fatigueAmount})
            if (need <= 0 && secondsToEmptyHealth > 0) healthAmount -= kFullNeed / secondsToEmptyHealth * dt;
        healthAmount = std::max(healthAmount, 0.0f);
        SetBar(healthIndicator.Get(), healthAmount);
    }
    Save();
}

// The loss is linear: at 1500 seconds a need drops 100 / 1500, about 0.067, per second. The
// negated test also stops a NaN duration, which `<= 0` would let through.
void NeedsSystem::Fall(float& value, float secondsToEmpty, Image* bar, float dt) const {
    if (value <= 0 || !(secondsToEmpty > 0)) return;
    value = std::max(value - kFullNeed / secondsToEmpty * dt, 0.0f);
    SetBar(bar, value);
}

// One switch serves const and non-const callers, returning const float* or float* to match Self.
// The body has to stand above its callers, since the return type is deduced from it.
template <class Self>
auto* NeedsSystem::ValueOf(Self& self, NeedType type) {
    switch (type) {
        case NeedType::Health: return &self.healthAmount;
        case NeedType::Food: return &self.foodAmount;
        case NeedType::Water: return &self.waterAmount;
        case NeedType::Fatigue: return &self.fatigueAmount;
    }
    // The cast gives this return the same pointer type as the others; a bare nullptr would break
    // the deduction.
    return static_cast<decltype(&self.healthAmount)>(nullptr);
}

float NeedsSystem::Amount(NeedType type) const {
    const float* value = ValueOf(*this, type);
    return value ? *value : 0.0f;
}

// Only the top is capped: 95 plus 30 gives 100 with the default maxNeedValue. The bar is not
// redrawn here.
void NeedsSystem::IncreaseNeed(float valueToAdd, NeedType type) {
    float* value = ValueOf(*this, type);
    if (!value) {
        Log::Warning("Unknown need type");
        return;
    }
    *value = std::min(*value + valueToAdd, maxNeedValue);
}

void NeedsSystem::RewardedAdsSaveGame() {
    for (NeedType type : {NeedType::Health, NeedType::Food, NeedType::Water, NeedType::Fatigue})
        IncreaseNeed(kFullNeed, type);
    // Without this Update would keep returning at once. The refilled values reach the store with
    // the next Update, as nothing is written here.
    condition = true;
    if (panelGameOver) panelGameOver->SetActive(false);
}

void NeedsSystem::StartOver() {
    if (panelGameOver) panelGameOver->SetActive(false);
    SaveWipe::StartNewGame(GetWorld(), savePath);
}

void NeedsSystem::ShowBars() const {
    SetBar(healthIndicator.Get(), healthAmount);
    SetBar(foodIndicator.Get(), foodAmount);
    SetBar(waterIndicator.Get(), waterAmount);
    SetBar(fatigueIndicator.Get(), fatigueAmount);
}

void NeedsSystem::Save() const {
    PreferenceStore::SetFloat(kHealthKey, healthAmount);
    PreferenceStore::SetFloat(kFoodKey, foodAmount);
    PreferenceStore::SetFloat(kWaterKey, waterAmount);
    PreferenceStore::SetFloat(kFatigueKey, fatigueAmount);
    // The engine's end-of-frame flush makes them durable; no flush of our own every frame.
}

}  // namespace kh
