#pragma once
// Ties a collection to its quest: collecting is allowed while the quest is taken, and
// the quest is complete once everything is in the box.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "quests/QuestState.h"

namespace kh {

class CollectObjects;
class Object;

class QuestWithCollect : public Component {
public:
    KH_COMPONENT(QuestWithCollect)
    Handle<CollectObjects> collectObjects;
    Handle<Object> objects;  // holds the collectables
    std::string questName;
    Handle<Object> progressText;  // the progress label's object
    QuestState questState = QuestState::Inactive;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateState();

private:
    void RemoveObjects();
};

}  // namespace kh
