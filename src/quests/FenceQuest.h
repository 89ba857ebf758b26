#pragma once
// Анна's fence: the fence's sections are shown while the quest is taken, and the quest
// is complete once the fence stands.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "quests/QuestState.h"

namespace kh {

class BuildingManager;
class Object;

class FenceQuest : public Component {
public:
    KH_COMPONENT(FenceQuest)
    static constexpr const char* kQuestName = "Fence_Quest";

    Handle<Object> fenceMaterials;
    // The fence's construction; the quest is complete once it stands.
    Handle<BuildingManager> buildingManager;
    QuestState questState = QuestState::Inactive;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateState();
};

}  // namespace kh
