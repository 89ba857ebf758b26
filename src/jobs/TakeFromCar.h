#pragma once
// Taking the most recently loaded bag out of the car's cargo area into the empty hand.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;
class TrashWorkTrigger;

class TakeFromCar : public Component {
public:
    KH_COMPONENT(TakeFromCar)
    Handle<Object> bagTemplate;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteTake;
    Handle<Object> materialHold;
    Handle<TrashWorkTrigger> trashTrigger;
    Handle<Button> dropButton;
    bool isButtonActive = false;

    void Update() override;
    void TakeOut();

private:
    std::function<void()> takeOut_;
};

}  // namespace kh
