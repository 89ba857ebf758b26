#include "scenes/GameScenes.h"

#include "platform/core/World.h"
#include "player/PlayerSceneResets.h"
#include "scenes/SceneBuilder.h"
#include "scenes/VillagePlaces.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/village/VillageScene.h"
#include "vehicles/VehicleSceneResets.h"

namespace kh {

void RegisterGameScenes() {
    // Registered before the first load so that even the first scene starts from them.
    RegisterPlayerSceneResets();
    RegisterVehicleSceneResets();
    SceneRegistry::Register(kMenuSceneIndex, "Menu", [](World& w) {
        SceneBuilder b(w);
        BuildMenu(b);
        b.CheckAndLog();
    });
    SceneRegistry::Register(kVillageSceneIndex, "Village", [](World& w) {
        SceneBuilder b(w);
        BuildVillage(b);
        b.CheckAndLog();
        VillagePlaces::CheckAndLog(w);
    });
}

}  // namespace kh
