#pragma once
// Watches the hand and the look ray for the house: tells every module when a house
// material comes into the hand (show your ghost) and leaves it (hide it), and offers
// "УСТАНОВИТЬ" while the player looks at a ghost within reach.
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Material;
class Object;
class Sprite;

// The watcher itself; the house's and the backpack material's differ only in the scene
// tag of what they carry and the three events they raise.
class GhostButtonWatcher : public Component {
public:
    static constexpr float kReach = 6.0f;
    static constexpr const char* kCaption = "УСТАНОВИТЬ";

    Handle<Object> materialHold;
    Handle<Button> universalButton;
    std::shared_ptr<const Sprite> spriteButton;
    bool isButtonActive = false;
    std::shared_ptr<Material> material;  // the ghost surface, compared by identity
    bool isHandlingChildElement = false;
    bool isDeactivatingMaterial = false;

    void Update() override;
    bool HasChildElements() const;

protected:
    GhostButtonWatcher() = default;
    GhostButtonWatcher(const GhostButtonWatcher&) = default;
    virtual std::string_view CarriedTag() const = 0;
    virtual Event& ClickEvent() const = 0;
    virtual Event& HandleEvent() const = 0;
    virtual Event& DeactivateEvent() const = 0;

private:
    static void RaiseIfHeard(Event& e);
};

class ShowButtonBuilding3 : public GhostButtonWatcher {
public:
    KH_COMPONENT(ShowButtonBuilding3)

    static inline Event BuildingClick;
    static inline Event HandleElement;
    static inline Event DeactivateMaterial;

private:
    std::string_view CarriedTag() const override { return "BuildingMaterial"; }
    Event& ClickEvent() const override { return BuildingClick; }
    Event& HandleEvent() const override { return HandleElement; }
    Event& DeactivateEvent() const override { return DeactivateMaterial; }
};

}  // namespace kh
