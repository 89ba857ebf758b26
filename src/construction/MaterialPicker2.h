#pragma once
// The picker of one delivery zone (on the zone itself, whose children are the units).
// Taking hides the top unit and hangs a hand copy at the hold point; only an
// installation destroys the hidden unit and lowers the zone's saved count, so a unit
// carried and put back, or carried when the game is closed, is never lost.
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class Object;
class ShopManager;
class Sprite;

class MaterialPicker2 : public Component {
public:
    KH_COMPONENT(MaterialPicker2)

    static constexpr float kReach = 5.0f;
    static constexpr const char* kUnsubscribed = "Отписка одного модуля";

    Handle<Object> materialHold;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteButton;
    Handle<Button> replaceMat;      // "ВЕРНУТЬ"
    Handle<Object> handTemplate;    // tagged "BuildingMaterial", with a MyObjectTag naming the material
    bool isButtonActive = false;
    Vec3 positionMaterial{0.45f, -0.45f, 0.9f};
    Vec3 rotationMaterial{};
    std::shared_ptr<const AudioClip> takeSound, removeSound;
    Handle<AudioSource> audioSource;
    std::string myTag;
    Handle<ShopManager> shop;
    std::string itemName;
    // The unit this zone hid for the hand: an installation destroys exactly this one,
    // wherever it stands among the zone's children after later purchases.
    Handle<Object> takenUnit;

    const std::string& ItemName() const { return itemName; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GetMaterial();
    void ReturnMaterialToPlace(Object& buildingMaterial);
    void UpdateState();

private:
    void Unsubscribe();
    Routine Kostil(Handle<Object> buildingMaterial);
    void PlayOnce(const std::shared_ptr<const AudioClip>& clip);
    bool subscribed_ = false;
};

}  // namespace kh
