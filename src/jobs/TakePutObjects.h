#pragma once
// Hands out copies of a work object from an endless source (logs from the woodpile) and
// lets the player lay one on a target place (the chopping stump), one at a time. One arrow
// points to the source while the hand and the place are empty, another to the place
// while a copy is carried.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class Object;
class Sprite;

class TakePutObjects : public Component {
public:
    KH_COMPONENT(TakePutObjects)
    std::string takeTag;  // the source and the copies it hands out
    std::string boxTag;   // the target place's collider
    Handle<Button> universalButton;
    std::string textColect;
    std::string textPut;
    std::shared_ptr<const Sprite> spriteColect;
    std::shared_ptr<const Sprite> spritePut;
    Vec3 positionObject{};
    Vec3 rotationObject{};
    Vec3 positionPut{};
    Vec3 rotationPut{};
    Handle<Object> objectHoldPosition;
    Handle<Object> objectPut;  // what is laid there becomes its child
    float maxDistanceRay = 3;
    Handle<Object> takeObjectTemplate;
    Handle<Object> whereArrow;  // over the target place
    Handle<Object> fromArrow;   // over the source
    Handle<Object> heldMaterial;
    bool isButtonActive = false;
    std::shared_ptr<const AudioClip> takeSound;
    std::shared_ptr<const AudioClip> putSound;
    Handle<AudioSource> audioSource;

    bool CanCollect() const { return canCollect_; }
    void SetCanCollect(bool on) { canCollect_ = on; }

    void Start() override;
    void Update() override;
    void Take();
    void Put();

private:
    bool HandBusy() const;
    bool PlaceBusy() const;
    bool Carrying() const;
    void Play(const std::shared_ptr<const AudioClip>& clip);

    bool canCollect_ = false;
    bool wired_ = false;
    std::function<void()> takeAction_;  // made once, handed to the button every frame
    std::function<void()> putAction_;
};

}  // namespace kh
