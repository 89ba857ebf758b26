/*
 * Runs a garden bed from planting to harvest. A planted seed becomes a product parented to the
 * bed, the bed's timer counts down, and the timer's callback raises the product and makes it
 * solid. Three stored keys mirror this, so Start can rebuild the product and work out the
 * remaining time from the saved planting moment. Taking the product raises the backpack's
 * AddedItem event, after which an emptied bed drops its keys. Throughout, a child count of one
 * means only the soil is there.
 */
#include "garden/GardenSystem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "garden/GardenItem.h"
#include "garden/GardenItemManager.h"
#include "garden/ShowButtonGarden.h"
#include "garden/TimerController.h"
#include "inventory/Hand.h"
#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/TestSave.h"
#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/util/Clock.h"

namespace kh {
namespace {

// Appended to the bed object's name: a bed named "Bed1" uses "Bed1_SeedId", "Bed1_PlantTime" and
// "Bed1_IsMature". Renaming the object or changing a suffix cuts the bed off from what it saved
// before.
constexpr const char* kSeedIdSuffix = "_SeedId";
constexpr const char* kPlantTimeSuffix = "_PlantTime";
constexpr const char* kIsMatureSuffix = "_IsMature";

// A key holding another type than the one this bed writes reads as absent.
bool HasIntKey(const std::string& key) { return PreferenceStore::TypeOf(key) == PreferenceType::Int; }

void SetProductSolid(Object& product, bool solid) {
    if (auto* collider = product.GetComponent<Collider>()) collider->SetEnabled(solid);
}

}  // namespace

// Both events reach every enabled bed, not just the one concerned, so each handler first checks
// whether it is meant.
void GardenSystem::OnEnable() {
    ShowButtonGarden::Planted.Add(this, &GardenSystem::Plant);
    Inventory::AddedItem.Add(this, &GardenSystem::CheckAndResetGardenState);
}

void GardenSystem::OnDisable() {
    ShowButtonGarden::Planted.Remove(this, &GardenSystem::Plant);
    Inventory::AddedItem.Remove(this, &GardenSystem::CheckAndResetGardenState);
}

void GardenSystem::Start() {
    // The key prefix has to be set before LoadGardenState, which builds its keys from it.
    saveKey = GetObject().Name();
    // Only the first bed found runs the check, as it covers the whole world and would otherwise be
    // logged once per bed.
    if (GetWorld().FindFirst<GardenSystem>() == this) {
        const std::string faults = SharingFaults(GetWorld());
        if (!faults.empty()) Log::Error("Garden beds: " + faults);
    }
    LoadGardenState();
}

bool GardenSystem::IsEmptyBed(const Object& bed) { return bed.CompareTag(kRegionTag) && bed.ChildCount() == 1; }

bool GardenSystem::HasChildElements() const { return Hand::IsBusy(materialHold.Get()); }

// The seed must have a product, since it is dereferenced here; both callers check that first. The
// product becomes a second child of the bed, which is what marks the bed as occupied.
Object& GardenSystem::MakeProduct(const GardenItem& seed) {
    Object& product = GetWorld().Instantiate(*seed.MatureProduct(), &GetObject());
    // Item templates are kinematic triggers, which look rays never see: the product in
    // the bed gets a solid collider on a kinematic body, switched on when ripe.
    if (auto* collider = product.GetComponent<Collider>()) collider->SetTrigger(false);
    if (auto* body = product.GetComponent<Rigidbody>()) body->SetKinematic(true);
    product.SetLocalPositionAndRotation({0, 0, seed.LowerPlacementPoint()}, Quat::Euler(90, 0, 0));
    SetProductSolid(product, false);
    currentMatureProduct = &product;
    return product;
}

void GardenSystem::StartGrowing(const GardenItem& seed, int32_t seconds) {
    if (!timerController) return;
    const float top = seed.TopPlacementPoint();
    // The callback owns nothing from the seed: the offset is copied, because planting the last
    // seed of a stack destroys the seed object long before the timer ends. The bed is held by
    // handle and tested, so a bed or product that is gone by then is left alone.
    timerController->TriggerTimer(seconds, [bed = Handle<GardenSystem>(this), top] {
        if (bed && bed->currentMatureProduct) bed->OnMaturationComplete(*bed->currentMatureProduct, top);
    });
}

// Each check returns before anything has changed, so a refused planting costs no seed. Of all the
// beds that hear the event, only the one the look ray hits goes on.
void GardenSystem::Plant() {
    Object* hold = materialHold.Get();
    if (!Hand::IsBusy(hold)) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    RaycastHit hit;
    const Object& eye = camera->GetObject();
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, kReach) || hit.object != &GetObject()) return;
    GardenItem* seed = hold->GetChild(0)->GetComponent<GardenItem>();
    // More than the soil child means something already grows here; a second product would replace
    // the first in currentMatureProduct and in the keys.
    if (!seed || GetObject().ChildCount() != 1) return;
    if (!seed->MatureProduct()) {
        Log::Error("Seed " + seed->SeedName() + " has no product to grow");
        return;
    }
    const int32_t seedId = seed->SeedId();
    const int32_t maturationTime = seed->MaturationTime();
    MakeProduct(*seed);
    StartGrowing(*seed, maturationTime);
    // The planted bed and the hand one seed short go in one commit: a kill between two
    // commits would lose the seed, in neither the hand nor the bed.
    SaveGardenState(seedId, Clock::NowTicks());
    KillPoints::Reach("garden-planted");
    UseOneSeed();
}

// Besides taking the seed, this is the commit for the bed keys Plant has just written, so every
// way out has to store them, even when no item is found in the hand or tSave is unset.
void GardenSystem::UseOneSeed() {
    Item* seedItem = Hand::HeldItem(materialHold.Get());
    if (!seedItem) {
        PreferenceStore::Save();
        return;
    }
    seedItem->amountInStack -= 1;
    Ledger::Items(seedItem->itemID, -1, "use");
    if (seedItem->amountInStack > 0) {
        if (tSave)
            tSave->MyTestSave();
        else
            PreferenceStore::Save();
        return;
    }
    // The last seed is gone, so the put-away button is hidden and its listeners dropped: there is
    // nothing left in the hand for it to act on.
    GetWorld().Destroy(&seedItem->GetObject());
    Log::Info("Все использовано");
    if (removeButton) {
        removeButton->GetObject().SetActive(false);
        removeButton->onClick.RemoveAllListeners();
    }
    if (tSave) tSave->Returned();
    else
        PreferenceStore::Save();
}

// Only writes the keys; the caller must commit. The moment is kept as decimal text, which holds
// the full 64-bit tick count.
void GardenSystem::SaveGardenState(int32_t seedId, int64_t plantTime) {
    PreferenceStore::SetInt(Key(kSeedIdSuffix), seedId);
    PreferenceStore::SetString(Key(kPlantTimeSuffix), std::to_string(plantTime));
    PreferenceStore::SetInt(Key(kIsMatureSuffix), 0);
}

int64_t GardenSystem::ReadPlantTime() {
    const std::string key = Key(kPlantTimeSuffix);
    const std::string text = PreferenceStore::TypeOf(key) == PreferenceType::String ? PreferenceStore::GetString(key) : "";
    int64_t ticks = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The number must fill the whole text: "123x" stops the parse early, an empty text is an
    // error, and "-5" is refused as negative.
    if (error == std::errc() && end == text.data() + text.size() && ticks >= 0) return ticks;
    ticks = Clock::NowTicks();
    Log::Warning("Bed " + saveKey + ": unreadable planting time \"" + text + "\", counted from now");
    // Written back so that later loads count from this same moment instead of starting the growth
    // over each time.
    PreferenceStore::SetString(key, std::to_string(ticks));
    return ticks;
}

void GardenSystem::LoadGardenState() {
    // The seed id is what marks a bed as planted; without it the other two keys are not looked at.
    if (!HasIntKey(Key(kSeedIdSuffix))) return;
    const int32_t seedId = PreferenceStore::GetInt(Key(kSeedIdSuffix));
    const bool mature = HasIntKey(Key(kIsMatureSuffix)) && PreferenceStore::GetInt(Key(kIsMatureSuffix)) == 1;
    GardenItemManager* manager = GardenItemManager::Instance();
    if (!manager) {
        Log::Error("Bed " + saveKey + ": no GardenItemManager in the scene");
        return;
    }
    const GardenItem* seed = manager->GetGardenItemById(seedId);
    if (!seed || !seed->MatureProduct()) return;  // its keys stay for a later version that knows it
    Object& product = MakeProduct(*seed);
    if (mature) {
        SetProductSolid(product, true);
        // Set from the seed's two offsets, this is the same place OnMaturationComplete reaches by
        // adding the rise: with a lower point of -0.5 and a rise of 0.4, both end at -0.1.
        product.SetLocalPosition({0, 0, seed->LowerPlacementPoint() + seed->TopPlacementPoint()});
        return;
    }
    // The device clock may have been set back (elapsed below zero) or the saved moment
    // lie ahead: neither may make the growth longer than the seed's own time.
    const int64_t elapsed = std::max<int64_t>(0, (Clock::NowTicks() - ReadPlantTime()) / Clock::TicksPerSecond);
    // For a seed of 600 seconds: planted 200 seconds ago leaves 400; planted 700 seconds ago gives
    // -100, so it ripens at once; a moment 50 seconds ahead counts as zero elapsed and leaves the
    // full 600.
    const int64_t remaining = std::min<int64_t>(seed->MaturationTime() - elapsed, seed->MaturationTime());
    if (remaining <= 0)
        OnMaturationComplete(product, seed->TopPlacementPoint());
    else
        StartGrowing(*seed, int32_t(remaining));
}

// Must run once per product, because the rise is added to the current position. The ripe flag is
// not committed here; if it is lost, the next load finds the time used up from the planting moment
// and ripens the product again.
void GardenSystem::OnMaturationComplete(Object& product, float top) {
    SetProductSolid(product, true);
    product.SetLocalPosition(product.LocalPosition() + Vec3{0, 0, top});
    Log::Info("Овощ созрел и готов к сбору!");
    PreferenceStore::SetInt(Key(kIsMatureSuffix), 1);
}

void GardenSystem::ClearGardenState() {
    PreferenceStore::DeleteKey(Key(kSeedIdSuffix));
    PreferenceStore::DeleteKey(Key(kPlantTimeSuffix));
    PreferenceStore::DeleteKey(Key(kIsMatureSuffix));
}

void GardenSystem::CheckAndResetGardenState() { StartRoutine(Kostil()); }

// Any item entering the backpack starts this on each enabled bed. Beds that still hold a product,
// or had no saved seed to begin with, stop at the check and cause no write to the store.
Routine GardenSystem::Kostil() {
    co_await NextFrame{};  // the taken product leaves the bed at the end of the frame
    if (GetObject().ChildCount() != 1 || !PreferenceStore::HasKey(Key(kSeedIdSuffix))) co_return;
    ClearGardenState();
    // The product is already in the backpack: keys left behind by a kill would grow it again.
    PreferenceStore::Save();
    Log::Info("Грядка '" + saveKey + "' пуста. Сохранения сброшены.");
}

std::string GardenSystem::SharingFaults(World& world) {
    std::string faults;
    const std::vector<GardenSystem*> beds = world.FindAll<GardenSystem>();
    for (size_t i = 0; i < beds.size(); ++i) {
        const GardenSystem& bed = *beds[i];
        if (bed.GetObject().ChildCount() < 1) faults += "bed " + bed.GetObject().Name() + " has no child of its own; ";
        if (!bed.timerController) faults += "bed " + bed.GetObject().Name() + " has no timer; ";
        // Comparing only with earlier beds reports each pair once; three beds of one name give
        // three entries. A bed without a timer is not compared for sharing, as two empty handles
        // would look equal.
        for (size_t j = 0; j < i; ++j) {
            const GardenSystem& other = *beds[j];
            if (other.GetObject().Name() == bed.GetObject().Name())
                faults += "two beds named " + bed.GetObject().Name() + " share their keys; ";
            if (bed.timerController && other.timerController.Get() == bed.timerController.Get())
                faults += "beds " + other.GetObject().Name() + " and " + bed.GetObject().Name() + " share a timer; ";
        }
    }
    return faults;
}

}  // namespace kh
