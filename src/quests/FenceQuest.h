#pragma once
// Анна's fence: the fence's sections are shown while the quest is taken, and the quest
// is complete once the fence stands.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "quests/QuestState.h"

namespace kh {

class Object;

class FenceQuest : public Component {
public:
    KH_COMPONENT(FenceQuest)
    static constexpr const char* kQuestName = "Fence_Quest";

    Handle<Object> fenceMaterials;
    // Whether the fence's construction is complete (its CheckIsBuilt); none: never.
    std::function<bool()> checkIsBuilt;
    QuestState questState = QuestState::Inactive;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateState();
};

}  // namespace kh
