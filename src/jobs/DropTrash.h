#pragma once
// Dropping the carried bag on the ground in front of the player, and clearing the drop
// button.
namespace kh {

class Button;
class Object;

class DropTrash {
public:
    static constexpr float kDropDistance = 2;
    // `obj` leaves the hand and lies, dynamic and solid, 2 m in front of the player (the
    // object tagged "Player"); then the button is cleared.
    static void Drop(Object* obj, Button* button);
    // All click listeners removed, hidden.
    static void ResetButton(Button* button);
};

}  // namespace kh
