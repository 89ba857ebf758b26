#pragma once
// The use button of placed interactive furniture (lamps, beds). Pressing it raises
// Used; each listener checks the looked-at piece itself.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Sprite;

class ShowButtonFurniture : public Component {
public:
    KH_COMPONENT(ShowButtonFurniture)

    static constexpr float kReach = 5;

    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> useSprite;
    bool isButtonActive = false;

    static inline Event Used;

    void Update() override;
    void OnClickButton();
};

}  // namespace kh
