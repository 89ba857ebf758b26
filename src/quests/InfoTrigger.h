#pragma once
// A description shown while the player stands in a place.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Object;
class Text;

class InfoTrigger : public Component {
public:
    KH_COMPONENT(InfoTrigger)
    std::string description;
    Handle<Object> panelDescription;
    Handle<Text> descripionText;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Clear();
};

}  // namespace kh
