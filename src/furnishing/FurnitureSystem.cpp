/*
 * Lets the player aim, turn and place the piece of furniture in the hand, and keeps placed pieces
 * in the preference store. Taking a piece clears the cached state; Update then moves the piece to
 * the look ray's hit point each frame and, through Decide, tints it and shows or hides the put
 * button. PutFurniture clones the held piece into the world, records it and empties the hand. At
 * start LoadFurnitureData rebuilds the placed pieces from the records, which are found through one
 * comma-separated list of keys.
 */
#include "furnishing/FurnitureSystem.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "furnishing/FurnitureItem.h"
#include "inventory/DragAndDrop.h"
#include "inventory/Hand.h"
#include "inventory/InventoryInteractionHandler.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/TestSave.h"
#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/core/Ledger.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"
#include "platform/util/Guid.h"
#include "player/MyObjectTag.h"

namespace kh {
namespace {

constexpr std::string_view kKeysKey = "Furniture_Keys";
constexpr std::string_view kBasePrefix = "Furniture_";
// The order matters: ReadVector and WriteVector address these by index, with the position starting
// at 1 and the rotation at 4.
constexpr std::string_view kRecordSuffixes[] = {"_Name", "_PosX", "_PosY", "_PosZ", "_RotX", "_RotY", "_RotZ"};

// The parts are views into `list`, whose text must outlive them. Empty parts are kept: "a,,b"
// gives "a", "" and "b", and an empty list gives one empty part.
std::vector<std::string_view> SplitEntries(std::string_view list) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t comma = list.find(',', start);
        parts.push_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

// `list` without its first entry equal to `entry`; the other entries keep their order.
std::string WithoutFirstEntry(std::string_view list, std::string_view entry) {
    // Removing "b" from "a,b,c" gives "a,c"; removing the only entry gives an empty string, and an
    // entry that is not found leaves the list as it was.
    std::vector<std::string_view> parts = SplitEntries(list);
    for (auto it = parts.begin(); it != parts.end(); ++it)
        if (*it == entry) {
            parts.erase(it);
            break;
        }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += ',';
        out += parts[i];
    }
    return out;
}

// The id in a base: the base with every "Furniture_" taken out.
std::string IdOf(std::string_view base) {
    std::string id(base);
    // "Furniture_12ab" becomes "12ab". The search starts over after each removal until no prefix
    // is left.
    for (size_t at; (at = id.find(kBasePrefix)) != std::string::npos;) id.erase(at, kBasePrefix.size());
    return id;
}

// `first` is the suffix index of the x part; y and z follow it, so it may be 4 at most.
Vec3 ReadVector(const std::string& base, size_t first) {
    return {PreferenceStore::GetFloat(base + std::string(kRecordSuffixes[first])),
            PreferenceStore::GetFloat(base + std::string(kRecordSuffixes[first + 1])),
            PreferenceStore::GetFloat(base + std::string(kRecordSuffixes[first + 2]))};
}

void WriteVector(const std::string& base, size_t first, Vec3 v) {
    PreferenceStore::SetFloat(base + std::string(kRecordSuffixes[first]), v.x);
    PreferenceStore::SetFloat(base + std::string(kRecordSuffixes[first + 1]), v.y);
    PreferenceStore::SetFloat(base + std::string(kRecordSuffixes[first + 2]), v.z);
}

// Turns away infinities as well as NaN.
bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void FurnitureSystem::OnEnable() {
    DragAndDrop::itemDragged.Add(this, &FurnitureSystem::OnPieceTaken);
    // A piece restored into the hand at start needs the same set-up as one dragged there.
    TestSave::itemNotReturned.Add(this, &FurnitureSystem::OnPieceTaken);
    InventoryInteractionHandler::returned.Add(this, &FurnitureSystem::OnPieceReturned);
}

void FurnitureSystem::OnDisable() {
    DragAndDrop::itemDragged.Remove(this, &FurnitureSystem::OnPieceTaken);
    TestSave::itemNotReturned.Remove(this, &FurnitureSystem::OnPieceTaken);
    InventoryInteractionHandler::returned.Remove(this, &FurnitureSystem::OnPieceReturned);
}

void FurnitureSystem::OnPieceTaken() {
    // The cached handles and the last verdict belong to the previous piece. Clearing them makes
    // Update look up the new one and decide afresh.
    ResetFurnitureItem();
    ShowButtonRotate();
}

void FurnitureSystem::OnPieceReturned() {
    HideButton();
    HideButtonRotate();
}

void FurnitureSystem::Start() {
    // Only fills the cache for a piece that is already in the hand; Update would otherwise do so
    // on its first pass.
    if (Hand::IsBusy(materialHold.Get())) CacheFurnitureComponents();
    LoadFurnitureData();
    HookRotateButton(leftRotateButton.Get(), isLeftRotateButtonPressed);
    HookRotateButton(rightRotateButton.Get(), isRightRotateButtonPressed);
}

void FurnitureSystem::HookRotateButton(Button* button, bool& pressed) {
    if (!button) return;
    Object& object = button->GetObject();
    auto* events = object.GetComponent<PointerEvents>();
    if (!events) events = &object.AddComponent<PointerEvents>();
    // The listeners only set a flag, which Update reads each frame, so the piece turns for as long
    // as the button is held. The flag is captured by reference and must therefore be a member that
    // lives as long as this component.
    events->onPointerDown.AddListener(*this, [&pressed] { pressed = true; });
    events->onPointerUp.AddListener(*this, [&pressed] { pressed = false; });
}

Object* FurnitureSystem::Held() const {
    return Hand::IsBusy(materialHold.Get()) ? materialHold->GetChild(0) : nullptr;
}

bool FurnitureSystem::FurnitureHold() const {
    const Object* held = Held();
    return held && held->GetComponent<FurnitureItem>();
}

void FurnitureSystem::CacheFurnitureComponents() {
    Object* held = Held();
    auto* piece = held ? held->GetComponent<FurnitureItem>() : nullptr;
    // Anything in the hand that is not furniture leaves the cache empty.
    if (!piece) return;
    _currentFurnitureItem = piece;
    // The collider and renderer may be missing: without a collider no collision is found, and
    // without a renderer the piece is neither tinted nor turned by the buttons.
    _furnitureCollider = held->GetComponent<Collider>();
    _furnitureRenderer = held->GetComponent<MeshRenderer>();
}

void FurnitureSystem::RotateFurniture(float angle) {
    // Multiplying on the right turns the piece about its own up axis.
    if (Object* held = Held()) held->SetRotation(held->Rotation() * Quat::AngleAxis(angle, Vec3::Up()));
}

void FurnitureSystem::Update() {
    if (!FurnitureHold()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    // Fills the cache again after ResetFurnitureItem has emptied it.
    if (!_currentFurnitureItem) CacheFurnitureComponents();
    const Object& eye = camera->GetObject();
    RaycastHit hit;
    const bool hitSomething = Physics::Raycast(eye.Position(), eye.Forward(), hit, kReach);
    if (_furnitureRenderer) {
        // Scaled by the frame time, so the turning speed does not depend on the frame rate.
        const float turn = Time::DeltaTime() * kTurnSpeed;
        if (isLeftRotateButtonPressed) RotateFurniture(turn);
        if (isRightRotateButtonPressed) RotateFurniture(-turn);
    }
    if (!hitSomething) {
        // The piece stays where it last was.
        if (_isValidState || !_initialized) Decide(false);
        return;
    }
    // The hold point pitches with the camera: the piece keeps only its turn about the
    // vertical, so that it stands on the floor it is aimed at rather than tilts into it.
    Object* held = Held();
    held->SetPosition(hit.point);
    Vec3 facing = held->Rotation() * Vec3::Forward();
    // Drops the tilt: a facing of (0.6, -0.8, 0) becomes (0.6, 0, 0), which is normalized to (1,
    // 0, 0).
    facing.y = 0;
    // A piece facing straight up or down has no horizontal direction left to normalize, so its
    // rotation stays as it is.
    if (facing.SqrLength() > 1e-6f) held->SetRotation(Quat::LookRotation(facing.Normalized()));
    bool valid = false;
    // One matching tag is enough; a piece with no surfaces listed can stand nowhere.
    for (const std::string& surface : _currentFurnitureItem->Surfaces())
        if (hit.object->CompareTag(surface)) valid = true;
    // The overlap test runs only if the surface fits, and after the piece has been moved, because
    // it reads the new pose.
    valid = valid && !CheckForCollisions(*hit.collider);
    // Acts only on a change of verdict, or on the first verdict for a new piece, so material and
    // button are not set again every frame.
    if (valid != _isValidState || !_initialized) Decide(valid);
}

void FurnitureSystem::Decide(bool valid) {
    _isValidState = valid;
    Tint(valid ? green : red);
    if (valid)
        ShowButton();
    else
        HideButton();
    // From here on _isValidState is a real verdict. Before that its false is only a default, and a
    // first verdict of false would otherwise go unnoticed, leaving the piece untinted.
    _initialized = true;
}

void FurnitureSystem::Tint(const std::shared_ptr<Material>& material) {
    if (_furnitureRenderer && material) _furnitureRenderer->SetSharedMaterial(material);
}

// Works in two steps: a sphere collects the colliders nearby, then ComputePenetration tells
// whether one of them really overlaps the piece at its present pose. What lies outside
// kOverlapRadius is not looked at, so a piece larger than that needs a larger radius.
bool FurnitureSystem::CheckForCollisions(const Collider& hitCollider) {
    const Collider* own = _furnitureCollider.Get();
    Object* held = Held();
    if (!own || !held) return false;
    const Vec3 position = held->Position();
    const Quat rotation = held->Rotation();
    Physics::OverlapSphere(own->GetObject().Position(), kOverlapRadius, nearby_);
    for (const Collider* other : nearby_) {
        const Object& object = other->GetObject();
        // The piece's own parts, the surface it stands on and the player do not block it; resting
        // on the surface would otherwise count as a collision.
        if (object.IsChildOf(*held) || &object == &hitCollider.GetObject() || object.CompareTag("Player")) continue;
        if (const auto* piece = object.GetComponent<FurnitureItem>(); piece && piece->ResolveCollision()) continue;
        Vec3 direction;
        float distance = 0;
        if (Physics::ComputePenetration(*own, position, rotation, *other, object.Position(), object.Rotation(),
                                        direction, distance))
            return true;
    }
    return false;
}

void FurnitureSystem::ShowButton() {
    if (!putFurnitureButton) return;
    // Removing first keeps a single listener however often this is called; with two, one press
    // would run PutFurniture twice.
    putFurnitureButton->onClick.RemoveListener(this, &FurnitureSystem::PutFurniture);
    putFurnitureButton->onClick.AddListener(this, &FurnitureSystem::PutFurniture);
    putFurnitureButton->GetObject().SetActive(true);
}

void FurnitureSystem::HideButton() {
    if (!putFurnitureButton) return;
    putFurnitureButton->GetObject().SetActive(false);
    // Clears every listener on the button, not just PutFurniture.
    putFurnitureButton->onClick.RemoveAllListeners();
}

void FurnitureSystem::ShowButtonRotate() {
    // The hand can also take things that are not furniture; those get no rotate buttons.
    if (!FurnitureHold()) return;
    for (Button* button : {leftRotateButton.Get(), rightRotateButton.Get()})
        if (button) button->GetObject().SetActive(true);
}

void FurnitureSystem::HideButtonRotate() {
    for (Button* button : {leftRotateButton.Get(), rightRotateButton.Get()})
        if (button) {
            button->GetObject().SetActive(false);
            button->onClick.RemoveAllListeners();
        }
    // A button hidden while pressed may not get its pointer-up, and a flag left set would make the
    // next piece turn by itself.
    isLeftRotateButtonPressed = false;
    isRightRotateButtonPressed = false;
}

void FurnitureSystem::ResetFurnitureItem() {
    _currentFurnitureItem = nullptr;
    _furnitureCollider = nullptr;
    _furnitureRenderer = nullptr;
    _isValidState = false;
    _initialized = false;
}

// Turns a copy into an ordinary object of the house: normal material instead of the tint, the tag
// that look-ray checks go by, a solid collider and, where the kind asks for it, a body moved by
// physics. Shared by placing and loading, so that both give the same result.
void FurnitureSystem::MakePlaced(Object& copy, const FurnitureItem& kind) const {
    if (auto* renderer = copy.GetComponent<MeshRenderer>(); renderer && kind.DefaultMaterial())
        renderer->SetSharedMaterial(kind.DefaultMaterial());
    if (auto* tag = copy.GetComponent<MyObjectTag>()) tag->objectTag = kind.FurnitureTag();
    if (auto* collider = copy.GetComponent<Collider>()) collider->SetTrigger(false);
    if (kind.OnRigidBody())
        if (auto* body = copy.GetComponent<Rigidbody>()) body->SetKinematic(false);
    copy.SetLayer(0);  // look rays see it again
}

void FurnitureSystem::PutFurniture() {
    Object* held = Held();
    const FurnitureItem* piece = held ? held->GetComponent<FurnitureItem>() : nullptr;
    if (!piece) return;
    // Copies the held object at its present pose, so the piece ends up exactly where the player
    // saw it.
    Object& copy = GetWorld().Instantiate(*held, held->Position(), held->Rotation(), parent.Get());
    FurnitureItem& placed = *copy.GetComponent<FurnitureItem>();
    MakePlaced(copy, placed);
    // A new id for each placing gives the record keys of its own, even for two pieces of the same
    // kind.
    placed.SetUniqueId(Guid::NewGuidText());
    ResetFurnitureItem();
    HideButton();
    HideButtonRotate();
    // Read from the held object, so this has to come before Destroy. The amount is negative
    // because the units leave the player's stock.
    if (const Item* unit = held->GetComponent<Item>())
        Ledger::Items(unit->itemID, -unit->amountInStack, "use");
    GetWorld().Destroy(held);
    if (removeButton) {
        removeButton->GetObject().SetActive(false);
        removeButton->onClick.RemoveAllListeners();
    }
    // The placed record and the emptied hand go in one commit: a kill between two commits
    // would leave the piece neither in the hand nor in the house.
    WriteRecord(placed);
    KillPoints::Reach("furniture-put");
    if (tSave) tSave->Returned();
    else PreferenceStore::Save();
}

// Writes and commits at once, for a record that does not have to be saved together with other
// changes.
void FurnitureSystem::SaveFurnitureData(const FurnitureItem& furnitureItem) {
    WriteRecord(furnitureItem);
    PreferenceStore::Save();
}

void FurnitureSystem::WriteRecord(const FurnitureItem& furnitureItem) {
    // This base is both the prefix of the record's seven keys and its entry in the key list, so id
    // "12ab" gives "Furniture_12ab_Name" and the rest.
    const std::string base = std::string(kBasePrefix) + furnitureItem.UniqueId();
    const Object& object = furnitureItem.GetObject();
    PreferenceStore::SetString(base + "_Name", furnitureItem.FurnitureName());
    WriteVector(base, 1, object.Position());
    WriteVector(base, 4, object.EulerAngles());
    std::string keys = PreferenceStore::GetString(kKeysKey);
    // Recording a listed piece again updates its values without adding a second entry.
    if (keys.find(base) == std::string::npos) {
        if (!keys.empty()) keys += ',';
        keys += base;
        PreferenceStore::SetString(kKeysKey, keys);
    }
}

// The first template with the name wins, so names have to be unique; null if there is none.
const FurnitureItem* FurnitureSystem::TemplateNamed(const std::string& name) const {
    for (const auto& kind : furinures)
        if (kind && kind->FurnitureName() == name) return kind.Get();
    return nullptr;
}

void FurnitureSystem::LoadFurnitureData() {
    // Runs before the key list is read, so that any change it makes to the records is seen by this
    // load.
    SaveLoadInventory::SettleTakenPiece(SaveLoadInventory::DefaultPath());
    const std::string keys = PreferenceStore::GetString(kKeysKey);
    // Holds views into `keys`, which must stay unchanged until the loop ends.
    std::unordered_set<std::string_view> loaded;
    for (std::string_view entry : SplitEntries(keys)) {
        if (entry.empty()) continue;
        const std::string base(entry);
        if (!loaded.insert(entry).second) {
            Log::Warning("Furniture record " + base + " is listed twice; placed once");
            continue;
        }
        const std::string name = PreferenceStore::GetString(base + "_Name");
        const FurnitureItem* kind = TemplateNamed(name);
        if (!kind) {
            Log::Warning("Furniture record " + base + ": no template named \"" + name + "\"; kept");
            // Skipping leaves the record in the store, so the piece can come back once a template
            // of that name exists.
            continue;
        }
        const Vec3 position = ReadVector(base, 1), euler = ReadVector(base, 4);
        if (!IsFinite(position) || !IsFinite(euler)) {
            Log::Warning("Furniture record " + base + ": its pose is not a number; kept, not placed");
            continue;
        }
        Object& copy = GetWorld().Instantiate(kind->GetObject(), position, Quat::Euler(euler), parent.Get());
        FurnitureItem& placed = *copy.GetComponent<FurnitureItem>();
        // Restores the saved id, from which DeleteFurnitureData builds the same keys again:
        // "Furniture_12ab" gives "12ab" and back.
        placed.SetUniqueId(IdOf(base));
        MakePlaced(copy, placed);
    }
}

void FurnitureSystem::DeleteFurnitureData(std::string_view uniqueId) {
    // A piece that was never given an id has no record to delete.
    if (uniqueId.empty()) return;
    const std::string base = std::string(kBasePrefix) + std::string(uniqueId);
    for (std::string_view suffix : kRecordSuffixes) PreferenceStore::DeleteKey(base + std::string(suffix));
    // Takes the entry out of the list as well; left in, the next load would look for a record that
    // is gone and log a warning.
    PreferenceStore::SetString(kKeysKey, WithoutFirstEntry(PreferenceStore::GetString(kKeysKey), base));
    PreferenceStore::Save();
}

}  // namespace kh
