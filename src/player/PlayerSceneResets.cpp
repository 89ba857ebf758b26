#include "player/PlayerSceneResets.h"

#include "player/ButtonVisibilityHelper.h"
#include "player/PlayerController.h"

namespace kh {

void RegisterPlayerSceneResets() {
    PlayerController::RegisterSceneResets();
    ButtonVisibilityHelper::RegisterSceneResets();
}

}  // namespace kh
