#pragma once
// Taking a rubbish bag into the empty hand: from an overfilled bin (its overflow goes) or
// a bag dropped on the ground (that bag goes and a fresh one comes into the hand).
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;
class TrashWorkTrigger;

class TakeTrash : public Component {
public:
    KH_COMPONENT(TakeTrash)
    Handle<Object> bagTemplate;
    Handle<TrashWorkTrigger> trashTrigger;
    Handle<Object> materialHold;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteTake;
    Handle<Button> dropButton;
    bool isButtonActive = false;

    void Update() override;
    void Take();

private:
    std::function<void()> take_;
};

}  // namespace kh
