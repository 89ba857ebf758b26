#pragma once
// Ties the painting to its quest: the brush may be taken only while the quest is taken,
// the quest is complete once every section is painted, and from then on the walls are
// painted and the bucket and ladder gone at every start.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "quests/QuestState.h"

namespace kh {

class Material;
class Object;
class Paint;
class TakeTool;

class QuestWithPainting : public Component {
public:
    KH_COMPONENT(QuestWithPainting)
    Handle<TakeTool> tool;
    Handle<Paint> paint;
    std::string questName;
    Handle<Object> objects;  // removed once the walls are painted
    std::shared_ptr<Material> material;
    std::string tagColor;
    QuestState questState = QuestState::Inactive;
    std::vector<Handle<Object>> walls;

    void UpdateState();
    void SetMaterial();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool warnedRange_ = false;
};

}  // namespace kh
