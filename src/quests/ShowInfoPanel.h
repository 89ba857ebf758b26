#pragma once
// The welcome panel of a new game, shown at start until the player has closed it once.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;

class ShowInfoPanel : public Component {
public:
    KH_COMPONENT(ShowInfoPanel)
    static constexpr const char* key = "messInfo";

    Handle<Object> panel;
    Handle<Button> button;

    void Start() override;
    void OnClickClose();
};

}  // namespace kh
