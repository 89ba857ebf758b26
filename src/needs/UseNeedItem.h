#pragma once
// The use button for a consumable in the hand: eat, drink or heal, one unit a press,
// refused while the need is nearly full.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class NeedsSystem;
class Object;
class TestSave;

class UseNeedItem : public Component {
public:
    KH_COMPONENT(UseNeedItem)

    static constexpr float kRefuseAt = 90;  // a need at or above this is not refilled
    static constexpr float kRefusalSeconds = 2;

    Handle<Button> useButton;
    Handle<Button> removeButton;  // the put-back button
    Handle<Object> holdTransform;
    Handle<NeedsSystem> needSystem;
    Handle<TestSave> tSave;

    void OnEnable() override;
    void OnDisable() override;

    // The use button's caption for the held consumable.
    void PrintButtonText();
    // The use button's action: one unit of the held consumable.
    void UseHeldItem();

private:
    void OfferUse();
    void EmptyHand();
};

}  // namespace kh
