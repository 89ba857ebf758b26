#pragma once
// The place on дед's pickup where its missing wheel goes. While the wheel is in the hand
// a see-through guide shows there; looking at the guide offers the fit, and the fit puts
// the wheel on the car, takes it out of the hand and marks the quest's step as done.
// Once the wheel is on, the place is gone for good (also at every later start).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;
class TestSave;
class World;

class ObjectSet : public Component {
public:
    KH_COMPONENT(ObjectSet)
    static constexpr const char* kQuestKey = "Quest_Line_1_3";
    static constexpr const char* kWheelSetKey = "WheelSet";
    static constexpr const char* kWheelType = "Wheel";
    static constexpr const char* kFittedMessage = "Колесо установлено, отправляйтесь к деду за ключами";
    static constexpr float kFittedSeconds = 5;
    // The fit is offered a little closer than it is accepted, so a step back while pressing
    // still fits.
    static constexpr float kOfferReach = 3;
    static constexpr float kFitReach = 4;

    Handle<Object> helpObjects;    // the guide, also what the player looks at
    Handle<Object> ActiveObjects;  // the fitted wheel, shown once fitted
    Handle<Object> hold;           // the hand's hold point
    Handle<Button> universalButton;
    std::string textButton;
    std::shared_ptr<const Sprite> spriteButton;
    Handle<TestSave> tSave;
    Handle<Button> removeButton;  // the hand's put-back button
    bool isButtonActive = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Set();
    // The hold point's first child is a wheel.
    bool holdWheel() const;
    void ActiveHelp();
    void DeactiveHelp();

    // Authoring faults of every fitting place in the world, one line each.
    static std::vector<std::string> Faults(const World& world);

private:
    void Subscribe(bool on);
    bool subscribed_ = false;
    std::function<void()> setAction_;
};

}  // namespace kh
