#pragma once
// Something to read: while the player looks at it within reach the action button offers
// "ОСМОТРЕТЬ", and pressing it shows the sign's text. With an info panel wired, the panel
// also shows `info` for as long as the button is offered (a notice board).
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;
class Text;

class ReadableSign : public Component {
public:
    KH_COMPONENT(ReadableSign)

    float maxDistance = 5;
    std::string objectTag;  // the MyObjectTag label of what can be read
    std::string caption = "ОСМОТРЕТЬ";
    std::string message;
    float messageSeconds = 4;
    Handle<Button> actionButton;
    std::shared_ptr<const Sprite> icon;
    Handle<Object> infoPanel;  // optional
    Handle<Text> infoText;
    std::string info;
    bool isButtonActive = false;

    void Update() override;
    void OnClickRead();
};

}  // namespace kh
