#include "player/SavePositionPlayer.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {

void SavePositionPlayer::Start() { LoadPlayerPosition(); }

void SavePositionPlayer::SavePlayerPosition(const CharacterController& controller) {
    Vec3 p = controller.GetObject().Position();
    PreferenceStore::SetFloat(kKeyX, p.x);
    PreferenceStore::SetFloat(kKeyY, p.y);
    PreferenceStore::SetFloat(kKeyZ, p.z);
    PreferenceStore::Save();
}

void SavePositionPlayer::LoadPlayerPosition() {
    Vec3 target = playerPositionDefault;
    if (PreferenceStore::HasKey(kKeyX)) {
        Vec3 saved{PreferenceStore::GetFloat(kKeyX), PreferenceStore::GetFloat(kKeyY), PreferenceStore::GetFloat(kKeyZ)};
        // An infinite coordinate (a hand-edited or damaged store) would put the body
        // nowhere, and every later save would write it back.
        if (std::isfinite(saved.x) && std::isfinite(saved.y) && std::isfinite(saved.z)) target = saved;
        else Log::Warning("SavePositionPlayer: the saved position is not finite; the player starts at the spawn");
    }
    StartRoutine(PlaceWithMoverOff(target));
}

// The mover is off while the body is placed: it would otherwise undo a position set from outside.
Routine SavePositionPlayer::PlaceWithMoverOff(Vec3 position) {
    if (characterController) characterController->SetEnabled(false);
    GetObject().SetPosition(position);
    co_await NextFrame{};
    if (characterController) characterController->SetEnabled(true);
}

}  // namespace kh
