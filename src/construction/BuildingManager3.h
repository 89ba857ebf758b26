#pragma once
// One module of the house: its elements stand hidden in place and are installed in
// order from carried material units, once every prerequisite is built. The last
// element shows the completion object, names what can be built next and counts the
// module towards the finished house.
#include <memory>
#include <string>
#include <vector>

#include "construction/Dependency.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace kh {

class AudioClip;
class AudioSource;
class Material;
class Object;

class BuildingManager3 : public Component {
public:
    KH_COMPONENT(BuildingManager3)

    static constexpr float kReach = 6.0f;
    static constexpr const char* kFinishHomeKey = "Finish_Home";
    static constexpr const char* kPartDone = "Эта часть готова! Теперь можно установить:\n";
    static constexpr const char* kHouseDone =
        "Дом полностью построен.\nТеперь можно приобрести и установить мебель. Мебельный магазин обозначен на "
        "карте жёлтым значком кресла.";
    static constexpr float kMessageSeconds = 10.0f;

    Handle<Object> materialHold;
    std::vector<Handle<Object>> constructionElements;
    Handle<Object> completedObject;
    std::vector<Handle<Object>> dependencies;
    std::vector<Dependency> unblockingModules;
    std::string saveKey;
    std::shared_ptr<Material> constructionMaterial;
    std::string myTag;
    std::shared_ptr<const AudioClip> buildSound;
    Handle<AudioSource> audioSource;
    std::shared_ptr<Material> transparentMaterial;
    int currentMaterialIndex = 0;
    int numberModules = 18;

    // Completed modules; "Finish_Home" at start, back to 0 at every scene load.
    static inline int countModules = 0;
    static inline Event buildt;  // an element was installed
    static inline Event done;    // the house is complete

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool HasChildElements() const;
    bool CheckDepends() const;
    void HandleChildElement();
    void ActivateMaterial();
    void DeactivateCurrentMaterial();
    // The list of the completion message for `unblocking`: unbuilt modules named, built
    // ones looked through to what follows them.
    static std::string CompletionList(const std::vector<Dependency>& unblocking);

    static void RegisterSceneResets();

private:
    void LoadSave();
    int ElementCount() const { return int(constructionElements.size()); }
    Object* NextElement() const;
    void SetSurface(Object& element, const std::shared_ptr<Material>& material) const;
    void CompleteModule();
};

}  // namespace kh
