#pragma once
// One garden bed. Planting sinks the seed's product into the bed and starts the bed's
// countdown on the wall clock; when it ends the product rises and becomes solid, to be
// taken with the backpack's pick-up. The bed's state lives in three keys named after
// the bed object, so time spent with the game closed counts in full.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Button;
class GardenItem;
class Object;
class TestSave;
class TimerController;
class World;

class GardenSystem : public Component {
public:
    KH_COMPONENT(GardenSystem)

    static constexpr const char* kRegionTag = "GardenRegion";
    static constexpr float kReach = 5;

    Handle<Object> materialHold;
    Handle<TimerController> timerController;  // this bed's own
    Handle<TestSave> tSave;
    Handle<Button> removeButton;  // the hand's put-away button
    Handle<Object> currentMatureProduct;
    std::string saveKey;  // the bed object's name, set at start

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Plant();
    void SaveGardenState(int32_t seedId, int64_t plantTime);
    void LoadGardenState();
    void OnMaturationComplete(Object& product, float top);
    void ClearGardenState();
    void CheckAndResetGardenState();
    bool HasChildElements() const;

    // A bed (tagged "GardenRegion") holding only its own soil child.
    static bool IsEmptyBed(const Object& bed);
    // Beds sharing a name (their keys) or a countdown: a description of each fault, empty when none.
    static std::string SharingFaults(World& world);

private:
    Object& MakeProduct(const GardenItem& seed);
    void StartGrowing(const GardenItem& seed, int32_t seconds);
    // Takes one seed from the hand and commits, with the hand, whatever else was written.
    void UseOneSeed();
    // The saved planting moment; an unreadable one counts as now and is written back.
    int64_t ReadPlantTime();
    Routine Kostil();

    std::string Key(const char* suffix) const { return saveKey + suffix; }
};

}  // namespace kh
