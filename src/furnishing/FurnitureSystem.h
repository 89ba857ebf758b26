#pragma once
// Furniture: a piece taken from the backpack into the hand follows the look ray, tinted
// green where it may stand and red where not, turns on two hold buttons, and is put down
// as a permanent copy saved under a fresh id. Every saved piece comes back at start.
//
// Record of a placed piece, base = "Furniture_" + id: base + "_Name" (its kind), "_PosX/Y/Z"
// and "_RotX/Y/Z" (world pose, Euler degrees in [0, 360)); "Furniture_Keys" lists the bases
// in placing order, joined by ",".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Button;
class Collider;
class FurnitureItem;
class Material;
class MeshRenderer;
class Object;
class TestSave;

class FurnitureSystem : public Component {
public:
    KH_COMPONENT(FurnitureSystem)

    static constexpr float kReach = 6;
    static constexpr float kOverlapRadius = 6;
    static constexpr float kTurnSpeed = 50;  // degrees per second
    static constexpr const char* kPutCaption = "ПОСТАВИТЬ";

    Handle<Object> materialHold;
    Handle<Button> removeButton;  // the hand's put-away button
    Handle<Button> putFurnitureButton;
    std::shared_ptr<Material> green;
    std::shared_ptr<Material> red;
    Handle<Object> parent;  // of every placed piece
    std::vector<Handle<FurnitureItem>> furinures;  // templates, found by furnitureName
    Handle<TestSave> tSave;
    Handle<FurnitureItem> _currentFurnitureItem;
    Handle<Collider> _furnitureCollider;
    Handle<MeshRenderer> _furnitureRenderer;
    Handle<Button> leftRotateButton;
    Handle<Button> rightRotateButton;
    bool isLeftRotateButtonPressed = false;
    bool isRightRotateButtonPressed = false;
    bool _isValidState = false;
    bool _initialized = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void PutFurniture();
    // Writes the piece's record and commits it.
    void SaveFurnitureData(const FurnitureItem& furnitureItem);
    void LoadFurnitureData();
    // Forgets the placed piece `uniqueId`: its seven keys and its entry in
    // "Furniture_Keys", then flushes the store. An empty id does nothing.
    static void DeleteFurnitureData(std::string_view uniqueId);

    bool FurnitureHold() const;
    void CacheFurnitureComponents();
    void RotateFurniture(float angle);
    // True when the held piece overlaps something it may not (the support, the player and
    // pieces that let others overlap them do not count).
    bool CheckForCollisions(const Collider& hitCollider);
    void ShowButton();
    void HideButton();
    void ShowButtonRotate();
    void HideButtonRotate();
    void ResetFurnitureItem();
    // The piece came into the hand: fresh tint decision, rotate buttons.
    void OnPieceTaken();
    // The piece went back: no put or rotate buttons.
    void OnPieceReturned();

private:
    // The piece's record and its entry in "Furniture_Keys", not yet committed.
    static void WriteRecord(const FurnitureItem& furnitureItem);
    Object* Held() const;
    void Decide(bool valid);
    void Tint(const std::shared_ptr<Material>& material);
    void MakePlaced(Object& copy, const FurnitureItem& kind) const;
    void HookRotateButton(Button* button, bool& pressed);
    const FurnitureItem* TemplateNamed(const std::string& name) const;

    std::vector<Collider*> nearby_;  // kept between frames
};

}  // namespace kh
