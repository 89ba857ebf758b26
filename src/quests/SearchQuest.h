#pragma once
// A search: the component sits on the one hidden object, shown while the quest is taken
// and taken with the action button.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "quests/QuestState.h"

namespace kh {

class Button;
class Sprite;

class SearchQuest : public Component {
public:
    KH_COMPONENT(SearchQuest)
    static constexpr const char* kCaption = "ВЗЯТЬ";

    std::string questName;
    float maxDistanceRay = 3;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteButton;
    QuestState questState = QuestState::Inactive;
    bool isButtonActive = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateState();
    void TakeObject();

private:
    bool LookedAt() const;
    std::function<void()> takeAction_;
};

}  // namespace kh
