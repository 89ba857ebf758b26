#pragma once
// The player's four needs, 0 to 100 each. Food, water and fatigue run down; every empty
// one drains health; at 0 health the game-over panel shows. The values are written
// every frame while alive (the engine flushes the store at the end of the frame).
#include <string>
#include <string_view>

#include "needs/NeedType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Image;
class Object;

class NeedsSystem : public Component {
public:
    KH_COMPONENT(NeedsSystem)

    static constexpr std::string_view kHealthKey = "Health";
    static constexpr std::string_view kFoodKey = "Food";
    static constexpr std::string_view kWaterKey = "Water";
    static constexpr std::string_view kFatigueKey = "Fatigue";

    // Registered as the scene loads.
    static inline Handle<NeedsSystem> S;

    Handle<Image> healthIndicator;
    Handle<Image> foodIndicator;
    Handle<Image> waterIndicator;
    Handle<Image> fatigueIndicator;
    float secondsToEmptyHealth = 600;
    float secondsToEmptyFood = 1800;
    float secondsToEmptyWater = 1500;
    float secondsToEmptyFatigue = 2400;
    Handle<Object> panelGameOver;
    float maxNeedValue = 100;
    float healthAmount = 100;
    float foodAmount = 100;
    float waterAmount = 100;
    float fatigueAmount = 100;
    bool condition = true;  // alive: while false the needs stand still and nothing is saved
    std::string savePath;   // the backpack file, emptied by a new game

    float HealthAmount() const { return healthAmount; }
    float FoodAmount() const { return foodAmount; }
    float WaterAmount() const { return waterAmount; }
    float FatigueAmount() const { return fatigueAmount; }
    float Amount(NeedType type) const;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The chosen need rises, at most to maxNeedValue.
    void IncreaseNeed(float valueToAdd, NeedType type);
    // Continue after death: everything full, alive, the panel gone.
    void RewardedAdsSaveGame();
    // Bound to the game-over panel: erases the save and begins a new game.
    void StartOver();

private:
    // The field behind a need; none for a value outside the enumeration.
    template <class Self>
    static auto* ValueOf(Self& self, NeedType type);
    void Fall(float& value, float secondsToEmpty, Image* bar, float dt) const;
    void ShowBars() const;
    void Save() const;
};

}  // namespace kh
