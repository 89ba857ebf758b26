#include "player/PlayerSceneResets.h"

#include "platform/core/World.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/MoneyManager.h"
#include "player/PlayerController.h"

namespace kh {

void RegisterPlayerSceneResets() {
    PlayerController::RegisterSceneResets();
    ButtonVisibilityHelper::RegisterSceneResets();
    // The balance in memory may be stale by the next scene (the settings erase the save).
    SceneStatics::OnSceneLoad(&MoneyManager::money, [] { MoneyManager::ForgetBalance(); });
}

}  // namespace kh
