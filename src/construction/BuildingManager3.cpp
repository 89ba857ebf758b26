/*
 * Builds one module of the house from carried units and counts finished modules towards the whole.
 * Events from ShowButtonBuilding3 show, hide and install the next element while the component is
 * enabled. Start loads the module count, which all instances share, and then this module's own
 * index; a module already full is replaced by completedObject. ActivateMaterial installs one
 * element, and the last one leads into CompleteModule, which announces what has become available
 * and destroys the module's object.
 */
#include "construction/BuildingManager3.h"

#include <algorithm>

#include "construction/MaterialTag.h"
#include "construction/SavedCounter.h"
#include "construction/ShowButtonBuilding3.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiFeedback.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"

namespace kh {
namespace {

// An unset handle counts as inactive, so an empty prerequisite slot keeps CheckDepends false.
bool IsActive(const Handle<Object>& o) { return o && o->ActiveInHierarchy(); }

// Appends the unbuilt modules behind `list`; `path` holds the built modules being looked
// through, so a record that leads back to one of them ends the walk instead of looping.
void CheckDependencies(const std::vector<Dependency>& list, std::string& text, std::vector<const Object*>& path) {
    for (const Dependency& d : list) {
        if (!d.gameObject) continue;
        // An unbuilt module is named but not looked behind, because what follows it cannot be
        // next. With A built, B unbuilt and C behind B, only B is listed.
        if (!d.gameObject->ActiveInHierarchy()) {
            text += d.itemName + ";\n";
            continue;
        }
        // Only the modules on the current branch are compared, so one reached by two separate
        // branches is not mistaken for a cycle.
        if (std::find(path.begin(), path.end(), d.gameObject.Get()) != path.end()) {
            Log::Error("Зависимости модулей образуют цикл через '" + d.itemName + "'.");
            continue;
        }
        path.push_back(d.gameObject.Get());
        CheckDependencies(d.dependencies, text, path);
        path.pop_back();
    }
}

std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n";
    size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // A last non-blank character must exist once a first one was found. "A;\nB;\n" becomes
    // "A;\nB;", which drops the final line break.
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

void BuildingManager3::RegisterSceneResets() {
    // The count is static and outlives the scene's components, so it has to be cleared at a load;
    // Start then reads it from the store.
    SceneStatics::OnSceneLoad(&countModules, [] { countModules = 0; });
}

void BuildingManager3::OnEnable() {
    ShowButtonBuilding3::BuildingClick.Add(this, &BuildingManager3::ActivateMaterial);
    ShowButtonBuilding3::HandleElement.Add(this, &BuildingManager3::HandleChildElement);
    ShowButtonBuilding3::DeactivateMaterial.Add(this, &BuildingManager3::DeactivateCurrentMaterial);
}

void BuildingManager3::OnDisable() {
    ShowButtonBuilding3::BuildingClick.Remove(this, &BuildingManager3::ActivateMaterial);
    ShowButtonBuilding3::HandleElement.Remove(this, &BuildingManager3::HandleChildElement);
    ShowButtonBuilding3::DeactivateMaterial.Remove(this, &BuildingManager3::DeactivateCurrentMaterial);
}

void BuildingManager3::Start() {
    countModules = SavedCounter::ReadOrZero(kFinishHomeKey, numberModules);
    Log::Info(Format("Finish_Home = {0}", countModules));
    LoadSave();
}

void BuildingManager3::LoadSave() {
    std::optional<int> saved = SavedCounter::Read(saveKey, ElementCount());
    // With no saved value to use, building starts at element 0 and the elements are left as the
    // scene has them.
    if (!saved) {
        currentMaterialIndex = 0;
        return;
    }
    // The module is not counted again here: its completion was added to the saved count when the
    // last element went in.
    if (*saved >= ElementCount()) {
        if (completedObject) completedObject->SetActive(true);
        GetWorld().Destroy(&GetObject());
        return;
    }
    currentMaterialIndex = *saved;
    for (int i = 0; i < currentMaterialIndex; ++i)
        if (constructionElements[size_t(i)]) constructionElements[size_t(i)]->SetActive(true);
}

bool BuildingManager3::HasChildElements() const { return materialHold && materialHold->ChildCount() > 0; }

// An empty list gives true, so a module without prerequisites can be built at once.
bool BuildingManager3::CheckDepends() const { return std::all_of(dependencies.begin(), dependencies.end(), IsActive); }

Object* BuildingManager3::NextElement() const {
    return currentMaterialIndex < ElementCount() ? constructionElements[size_t(currentMaterialIndex)].Get() : nullptr;
}

void BuildingManager3::SetSurface(Object& element, const std::shared_ptr<Material>& material) const {
    if (auto* renderer = element.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(material);
}

void BuildingManager3::HandleChildElement() {
    Object* next = NextElement();
    if (!next) return;
    const std::string* carried = MaterialTagOf(HeldObject(materialHold.Get()));
    // While a prerequisite is unbuilt no ghost is shown, even with the right unit in the hand.
    if (!CheckDepends()) return;
    const std::string* needed = MaterialTagOf(next);
    if (!carried || !needed || *carried != *needed) return;
    next->SetActive(true);
    SetSurface(*next, transparentMaterial);
}

void BuildingManager3::DeactivateCurrentMaterial() {
    Object* next = NextElement();
    if (!next) return;
    next->SetActive(false);
    // One constructionMaterial serves every element, so no surface has to be remembered while the
    // ghost is up.
    SetSurface(*next, constructionMaterial);
}

void BuildingManager3::ActivateMaterial() {
    Object* next = NextElement();
    if (!next || !HasChildElements()) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Object& eye = camera->GetObject();
    RaycastHit hit{};
    if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, kReach)) return;
    Object* carried = HeldObject(materialHold.Get());
    // Aim and tag are both checked before the first effect, so a refused press makes no sound and
    // uses nothing.
    if (hit.object != next || !SameMaterialTag(hit.object, carried)) return;

    buildt.Raise();
    if (audioSource && buildSound) audioSource->PlayOneShot(buildSound);
    UiFeedback::Play(Feedback::Install);
    next->SetActive(true);
    SetSurface(*next, constructionMaterial);
    const std::string* carriedTag = MaterialTagOf(carried);
    // Only a unit tagged myTag is used up by the install; a carried thing with another matching
    // tag stays in the hand.
    if (carriedTag && *carriedTag == myTag) GetWorld().Destroy(carried);
    ++currentMaterialIndex;
    PreferenceStore::SetInt(saveKey, currentMaterialIndex);
    // With 4 elements, the install that moves the index from 3 to 4 completes the module.
    if (currentMaterialIndex >= ElementCount()) CompleteModule();
    // One save for the element, the module count and the finished house: a kill can
    // never leave a complete module uncounted or a full count without the house.
    PreferenceStore::Save();
}

std::string BuildingManager3::CompletionList(const std::vector<Dependency>& unblocking) {
    std::string text;
    std::vector<const Object*> path;
    for (const Dependency& d : unblocking) {
        // An unset object is looked through like a built one, but it has nothing to add to the
        // path.
        if (!d.gameObject || d.gameObject->ActiveInHierarchy()) {
            if (d.gameObject) path.push_back(d.gameObject.Get());
            CheckDependencies(d.dependencies, text, path);
            // The recursion has already removed its own entries; clearing drops this starting
            // module so that the next one begins with an empty path.
            path.clear();
        } else {
            text += d.itemName + ";\n";
        }
    }
    return Trimmed(text);
}

void BuildingManager3::CompleteModule() {
    ++countModules;
    // Set without a save, because ActivateMaterial saves right after this method returns.
    PreferenceStore::SetInt(kFinishHomeKey, countModules);
    MessageManager::DisplayStaticMessage(kPartDone + CompletionList(unblockingModules), kMessageSeconds);
    Log::Info(Format("{0} Модулей готово", countModules));
    if (completedObject) completedObject->SetActive(true);
    // With the default of 18 modules, the step from 17 to 18 announces the house and raises done.
    if (countModules >= numberModules) {
        MessageManager::DisplayStaticMessage(kHouseDone, kMessageSeconds);
        done.Raise();
    }
    // Kept last; afterwards ActivateMaterial makes only a static save call and touches no member
    // of this component.
    GetWorld().Destroy(&GetObject());
}

}  // namespace kh
