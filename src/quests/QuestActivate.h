#pragma once
// An object that exists in one state of a quest only (a marker over a villager's head):
// active exactly while the quest holds `lastQuestIdState`.
#include <string>

#include "platform/core/Component.h"

namespace kh {

class QuestActivate : public Component {
public:
    KH_COMPONENT(QuestActivate)
    std::string lastQuestName;
    int lastQuestIdState = 0;

    void Start() override;
    void OnDestroy() override;
    void UpdateState();

private:
    Routine FirstUpdate();
};

}  // namespace kh
