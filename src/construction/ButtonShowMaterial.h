#pragma once
// Offers "ВЗЯТЬ" with the material's name in the info panel while the player, empty
// handed, looks at a delivery zone holding units; the press goes to every zone's picker,
// and only the looked-at one acts.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class MaterialPicker2;
class Object;
class Sprite;
class Text;

class ButtonShowMaterial : public Component {
public:
    KH_COMPONENT(ButtonShowMaterial)

    static constexpr float kReach = 5.0f;
    static constexpr const char* kCaption = "ВЗЯТЬ";

    Handle<Object> materialHold;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteButton;
    bool isButtonActive = false;
    std::string item_name;  // kept when the ray meets nothing
    Handle<Text> text;
    Handle<Object> panelInfo;
    Handle<MaterialPicker2> currentMaterialPicker;
    Handle<Object> lastHitObject;

    static inline Event onClickGet;

    void Update() override;
    void GetMaterial();
};

}  // namespace kh
