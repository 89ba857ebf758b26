#pragma once
// "СДВИНУТЬ" on things tagged for dragging (the wheelbarrow) while the hand is empty.
// Moving them is not part of the game yet: the action does nothing.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;

class Dragging : public Component {
public:
    KH_COMPONENT(Dragging)

    static constexpr float kReach = 5;
    static constexpr const char* kDragTag = "Drag";
    static constexpr const char* kCaption = "СДВИНУТЬ";

    Handle<Object> materialHold;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteTake;
    Handle<Button> placeButton;  // not used by any behaviour
    bool isButtonActive = false;

    void Update() override;
    void Drag() {}
};

}  // namespace kh
