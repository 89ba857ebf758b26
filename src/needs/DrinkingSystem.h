#pragma once
// Drinking at a water pump: a button of its own shows while a pump is in reach of the
// look, and each press raises water by a random 20 to 49.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class NeedsSystem;

class DrinkingSystem : public Component {
public:
    KH_COMPONENT(DrinkingSystem)

    std::string tagWaterPump = "WaterPump";  // empty: nothing counts as a pump
    Handle<NeedsSystem> needSystem;
    Handle<Button> drinkButton;
    float maxDistanceRay = 3;
    std::shared_ptr<const AudioClip> sound;
    Handle<AudioSource> audioSource;
    bool isButtonActive = false;
    RaycastHit hit{};

    void Start() override;
    void Update() override;
    void OnClickDrink();

private:
    bool IsPump(const RaycastHit& h) const;
    std::function<bool(const RaycastHit&)> isPump_;  // made once at start, handed over every frame
};

}  // namespace kh
