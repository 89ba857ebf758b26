#pragma once
// A rubbish bin that may be overfilled: its first child, the overflow, shows by a coin
// toss when the scene starts and, while it is not showing, again at every new day.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;

class ActivateTrash : public Component {
public:
    KH_COMPONENT(ActivateTrash)
    static constexpr float kOverflowChance = 0.5f;
    static constexpr const char* kNoChildDiagnostic = "У этого объекта нет дочерних объектов.";

    Handle<Object> child;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNewDay();
    void Draw();
};

}  // namespace kh
