#pragma once
// Lends the player one tool that stands in the world (the woodcutter's axe, the painter's
// brush). While taking is allowed, looking at the tool offers the action button; taking
// moves that very object into the hand and shows the put-back button, which returns it
// exactly where it stood. The put-back button works also after taking was switched off,
// so a finished job still lets the player return the tool.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class Image;
class Object;
class Sprite;
class Text;

class TakeTool : public Component {
public:
    KH_COMPONENT(TakeTool)
    std::string toolTag;
    Handle<Object> toolHoldPosition;
    float maxDistanceRay = 3;
    Handle<Button> universalButton;
    std::string textTake;
    std::shared_ptr<const Sprite> spriteTake;
    Handle<Button> removeToolButton;
    std::string textRemove;
    std::shared_ptr<const Sprite> spriteRemove;
    Vec3 positionMaterial{};
    Vec3 rotationMaterial{};
    std::shared_ptr<const AudioClip> takeSound;
    std::shared_ptr<const AudioClip> putSound;
    Handle<AudioSource> audioSource;
    bool isButtonActive = false;
    Handle<Object> tool;  // found by toolTag at start
    Handle<Text> textRemoveButton;
    Handle<Image> spriteRemoveButton;
    Vec3 originalPosition{};
    Quat originalRotation;
    Handle<Object> originalParent;

    // Raised after a tool has been put back (the painting quest resets its own button).
    static inline Event ActionButtonPressed;

    bool CanTake() const { return canTake_; }
    void SetCanTake(bool on) { canTake_ = on; }
    // The tool hangs at the hold point.
    bool Holding() const;

    void Start() override;
    void Update() override;
    void Take();
    void PutBack();

private:
    void Play(const std::shared_ptr<const AudioClip>& clip);

    bool canTake_ = false;
    std::function<void()> takeAction_;  // made once, handed to the button every frame
};

}  // namespace kh
