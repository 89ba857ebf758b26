#pragma once
// Sleeping in a bed: the sleep button on a world bed (free, or paid at 750), the fade to
// black, the advert, then a time skip of 4 to 10 hours that turns the day when it passes
// midnight, and fatigue raised with the hours slept. A bed placed as furniture is used
// through the furniture's own use button.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Button;
class Image;
class NeedsSystem;
class Sprite;
class TimeController;

class SleepingSystem : public Component {
public:
    KH_COMPONENT(SleepingSystem)

    static constexpr float kTiredBelow = 70;
    static constexpr int kPaidBedPrice = 750;
    static constexpr float kShortestSleep = 4, kLongestSleep = 10;

    Handle<TimeController> timeController;
    Handle<NeedsSystem> needSystem;
    Handle<Button> sleepButton;
    std::shared_ptr<const Sprite> sleepSprite;
    float duration = 2;
    Handle<Image> image;
    float maxDistanceRay = 3;
    std::string tagBed = "Bed";
    std::string payTagBed = "PayBed";
    bool isButtonActive = false;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickSleep();
    void Sleep();
    // The time skip itself, for a sleep of `hours` (Sleep draws them at random).
    void SleepFor(float hours);
    bool IsSleeping() const { return sleeping_; }

private:
    bool IsWorldBed(const Object& o) const;
    Routine SleepRoutine();
    bool sleeping_ = false;
};

}  // namespace kh
