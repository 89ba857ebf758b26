#pragma once
// A help page that opens when the player walks into a place, until it was confirmed once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;

class HelpTrigger : public Component {
public:
    KH_COMPONENT(HelpTrigger)
    Handle<Object> trigger;  // the volume's object; hidden once confirmed
    std::string saveKey;
    Handle<Object> helpList;  // the page
    Handle<Button> button;    // its confirm button

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void ClickSave();

private:
    void HidePage();
};

}  // namespace kh
