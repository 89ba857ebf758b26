#include "scenes/menu/MenuScene.h"

#include "platform/core/World.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneBuilder.h"

namespace kh {
namespace {

class GoToVillage : public Component {
public:
    KH_COMPONENT(GoToVillage)
    void Start() override { GetWorld().LoadScene(kVillageSceneIndex); }
};

}  // namespace

void BuildMenu(SceneBuilder& b) { b.Root("Menu").Add<GoToVillage>(); }

}  // namespace kh
