#pragma once
// A construction built from a stack of backpack material in the hand (the bench from
// planks): each element takes one from the stack, and the next ghost shows at once while
// some are left.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Material;
class Object;
class TestSave;

class BuildingManager2 : public Component {
public:
    KH_COMPONENT(BuildingManager2)

    static constexpr float kReach = 6.0f;
    static constexpr const char* kUsedUp = "Все использовано";

    Handle<Object> materialHold;
    std::vector<Handle<Object>> constructionElements;
    std::shared_ptr<Material> transparentMaterial;
    Handle<Button> putMaterialButton;  // the shared action button
    std::string saveKey;
    Handle<TestSave> tSave;
    Handle<Button> removeButton;  // the hand's put-away button
    std::shared_ptr<Material> heldMaterial;
    int currentMaterialIndex = 0;
    bool isButtonActive = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleChildElement();
    void DeactivateCurrentMaterial();
    void CheckDistanceAndActivate();

private:
    int ElementCount() const { return int(constructionElements.size()); }
    Object* NextElement() const;
    void RestoreHeldMaterial(Object& element);
};

}  // namespace kh
