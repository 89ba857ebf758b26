#pragma once
// A construction built from pieces of a fixed pile (the fence): the next element shows as
// a ghost while a piece whose scene tag matches is in the hand, its own put button
// installs it, and the pile's picker counts the piece as used.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioClip;
class AudioSource;
class Button;
class Material;
class MaterialPicker;
class Object;

class BuildingManager : public Component {
public:
    KH_COMPONENT(BuildingManager)

    Handle<Object> materialHold;
    std::vector<Handle<Object>> constructionElements;
    std::shared_ptr<Material> transparentMaterial;
    float maxDistanceRay = 5;
    Handle<Button> putMaterialButton;
    std::string saveKey;
    std::shared_ptr<const AudioClip> useSound;
    Handle<AudioSource> audioSource;
    std::shared_ptr<Material> heldMaterial;  // the next element's own surface while its ghost shows
    int currentMaterialIndex = 0;
    bool isHandlingChildElement = false;
    bool isDeactivatingMaterial = false;
    Handle<MaterialPicker> materialPicker;  // the picker whose piece is in the hand
    bool isButtonActive = false;
    bool IsConstructionComplete = false;

    void Start() override;
    void Update() override;
    // Whether the saved counter has reached the element count; read afresh on every call.
    bool CheckIsBuilt();
    void SetStroyInstance(MaterialPicker* materialInstance);
    bool HasChildElements() const;
    void CheckDistanceAndActivate();

private:
    int ElementCount() const { return int(constructionElements.size()); }
    Object* NextElement() const;
    void HandleChildElement();
    void ActivateMaterial();
    void DeactivateCurrentMaterial();
    void UpdateHeldMaterial();
    bool LooksAtNextElement(float reach) const;
};

}  // namespace kh
