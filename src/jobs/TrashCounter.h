#pragma once
// Throwing the carried bag into the dumpster: counted and saved; the job giver pays for
// the count.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Object;
class Sprite;
class TrashWorkTrigger;

class TrashCounter : public Component {
public:
    KH_COMPONENT(TrashCounter)
    static constexpr const char* kNumberTrashKey = "numberTrash";

    // Bags thrown since the job was last paid; back to 0 at every scene load, then read
    // from the save by the job giver.
    static inline int numberTrash = 0;

    Handle<Object> materialHold;
    Handle<TrashWorkTrigger> trashTrigger;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteTake;
    Handle<Button> dropButton;
    bool isButtonActive = false;

    // "numberTrash" = numberTrash, flushed.
    static void SaveCount();
    static void RegisterSceneResets();

    void Update() override;
    void Throw();

private:
    std::function<void()> throw_;
};

}  // namespace kh
