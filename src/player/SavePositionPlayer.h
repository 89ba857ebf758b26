#pragma once
// Puts the player back where the game was last left, and is the one road by which any
// part of the game saves the player's position.
#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class CharacterController;

class SavePositionPlayer : public Component {
public:
    KH_COMPONENT(SavePositionPlayer)

    static constexpr const char* kKeyX = "PlayerPositionX";
    static constexpr const char* kKeyY = "PlayerPositionY";
    static constexpr const char* kKeyZ = "PlayerPositionZ";

    Handle<CharacterController> characterController;
    Vec3 playerPositionDefault{};  // where a new game begins

    void Start() override;

    // Writes the mover's world position and flushes the store.
    static void SavePlayerPosition(const CharacterController& controller);
    // The saved position, or the default on a new game or when the saved one is not
    // finite; placed with the mover off.
    void LoadPlayerPosition();

private:
    Routine PlaceWithMoverOff(Vec3 position);
};

}  // namespace kh
