#pragma once
// Erases the whole save and starts the current scene afresh, as a new game after death
// does: the wipe runs after the old scene has been torn down and before the new one is
// built, so nothing of the old run (the balance, the needs, the clock, the backpack)
// can write itself back.
#include <string>

#include "platform/core/Component.h"

namespace kh {

class DeleteAll : public Component {
public:
    KH_COMPONENT(DeleteAll)

    std::string savePath;  // the backpack file

    void Awake() override;
    void Delete();
};

}  // namespace kh
