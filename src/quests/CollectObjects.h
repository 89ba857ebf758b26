#pragma once
// A collection: objects of one tag lying about are carried one at a time to a box of
// another tag with the action button; the label counts them.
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
class Text;

class CollectObjects : public Component {
public:
    KH_COMPONENT(CollectObjects)
    std::string objectTag;
    std::string boxTag;
    Handle<Button> universalButton;
    std::string textColect;
    std::shared_ptr<const Sprite> spriteColect;
    std::string textPut;
    std::shared_ptr<const Sprite> spritePut;
    Vec3 positionMaterial{};
    Vec3 rotationMaterial{};
    bool ChangeScale = false;
    Vec3 scaleMaterial{1, 1, 1};
    Handle<Object> objectHoldPosition;
    float maxDistanceRay = 3;
    bool limited = true;
    Handle<Text> progressText;
    Handle<Object> arrow;
    std::shared_ptr<const AudioClip> takeSound;
    std::shared_ptr<const AudioClip> putSound;
    Handle<AudioSource> audioSource;

    Handle<Object> heldMaterial;
    bool isButtonActive = false;
    int quantityObject = 0;

    int Collected() const { return collected_; }
    // A job that pays for what was collected starts the count again.
    void SetCollected(int count) { collected_ = count; }
    bool IsColected() const { return isColected_; }
    bool CanCollect() const { return canCollect_; }
    void SetCanCollect(bool on) { canCollect_ = on; }

    void Start() override;
    void Update() override;
    void TakeObject();
    void PutObject();
    void MoveObjectToPlayer(Object& material);

private:
    bool Carrying() const;
    void Play(const std::shared_ptr<const AudioClip>& clip);
    void ShowProgress();

    int collected_ = 0;
    bool isColected_ = false;
    bool canCollect_ = false;
    std::function<void()> takeAction_;  // made once, handed to the button every frame
    std::function<void()> putAction_;
};

}  // namespace kh
