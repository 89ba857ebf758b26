#pragma once
// Offers "ПОСАДИТЬ" on the shared action button while a seed is in the hand and the
// player looks at an empty bed; pressing it raises Planted, and the looked-at bed plants.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;

class ShowButtonGarden : public Component {
public:
    KH_COMPONENT(ShowButtonGarden)

    static constexpr float kReach = 5;
    static constexpr const char* kCaption = "ПОСАДИТЬ";

    Handle<Object> materialHold;
    Handle<Button> seedButton;
    std::shared_ptr<const Sprite> buttonSprite;
    bool isButtonActive = false;

    static inline Event Planted;

    void Update() override;
    void Plant();
};

}  // namespace kh
