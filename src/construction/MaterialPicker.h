#pragma once
// A fixed pile of pieces (the fence sections): its own take and put-back buttons, a copy
// of the next piece in the hand, the piece put back when the player walks too far off,
// and a saved count of the pieces used; the pile itself goes when the last one is used.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioClip;
class AudioSource;
class BuildingManager;
class Button;
class Object;

class MaterialPicker : public Component {
public:
    KH_COMPONENT(MaterialPicker)

    std::string parentTag;  // the pile object's scene tag
    std::vector<Handle<Object>> buildingMaterials;
    Handle<Object> materialHoldPosition;
    std::string instanceSaveKey;
    float maxDistanceRay = 4;
    float maxDistance = 25;
    Handle<Object> playerTransform;
    Handle<Object> objectTransform;
    Handle<BuildingManager> buildingManager;
    Handle<Button> takeMaterialButton, removeMaterialButton;
    Vec3 positionMaterial{0.4f, -0.5f, 1.0f};
    Vec3 rotationMaterial{0, 90, 0};
    std::shared_ptr<const AudioClip> takeSound, removeSound;
    Handle<AudioSource> audioSource;
    Handle<Object> heldMaterial;
    bool isButtonActive = false;

    int CurrentMaterialIndex() const { return currentMaterialIndex_; }
    int QuantityMaterial() const { return int(buildingMaterials.size()); }

    void Start() override;
    void Update() override;
    void HandleMaterialPickup();
    void HandleMaterialReturn();
    // The piece in the hand was installed.
    void UseMaterial();

private:
    Object* CurrentPiece() const;
    void MoveMaterialToPlayer(Object& material);
    void ReturnMaterialToPlace(Object* piece);
    void DestroyBuildingObject();
    void PlayOnce(const std::shared_ptr<const AudioClip>& clip);
    int currentMaterialIndex_ = 0;
};

}  // namespace kh
