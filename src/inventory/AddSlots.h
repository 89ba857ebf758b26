#pragma once
// The add-slot button: up to 15 slots on top of those placed in the scene. Added slots
// join Inventory::slots, so they hold, show, save and load items like the others.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Inventory;
class Object;

class AddSlots : public Component {
public:
    KH_COMPONENT(AddSlots)

    static constexpr int MaxSlots = 15;
    static constexpr std::string_view kSlotsCountKey = "SlotsCount";

    Handle<Button> addSlotButton;
    Handle<Object> slotTemplate;  // a clean slot element: its count label only
    Handle<Object> slotsParent;   // the grid the slot elements live in
    Handle<Inventory> inventory;
    int currentSlots = 0;

    // Restores the saved slots before any Start, so the backpack file finds them.
    void Awake() override;
    // The add button's click.
    void AddSlot();

private:
    void CreateSlot(bool prepare);
    void UpdateButtonState();
    void MoveButtonLast();
};

}  // namespace kh
