#pragma once
// Marks a backpack item as a piece of furniture that can be placed in the world.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kh {

class Material;

class FurnitureItem : public Component {
public:
    KH_COMPONENT(FurnitureItem)

    static constexpr const char* kLampTag = "Lamp";

    std::string furnitureName;              // the kind: how a saved record finds its template
    std::vector<std::string> surfaces;      // scene tags the piece may stand on
    std::shared_ptr<Material> defaultMaterial;  // the normal look, back after a tint
    std::string furnitureTag;               // the placed piece's MyObjectTag; "Lamp" for lamps
    bool interactive = false;               // offers a use button once placed
    bool resolveCollision = false;          // others may overlap it
    bool onRigidBody = false;               // placed on a non-kinematic body

    // Id of a placed piece: a fresh GUID when placed, the saved one when loaded.
    const std::string& UniqueId() const { return uniqueId_; }
    void SetUniqueId(std::string id) { uniqueId_ = std::move(id); }

    const std::string& FurnitureName() const { return furnitureName; }
    const std::vector<std::string>& Surfaces() const { return surfaces; }
    const std::shared_ptr<Material>& DefaultMaterial() const { return defaultMaterial; }
    const std::string& FurnitureTag() const { return furnitureTag; }
    bool Interactive() const { return interactive; }
    bool ResolveCollision() const { return resolveCollision; }
    bool OnRigidBody() const { return onRigidBody; }

private:
    std::string uniqueId_;
};

}  // namespace kh
