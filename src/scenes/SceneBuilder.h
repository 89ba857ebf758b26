#pragma once
// Scenes are written in code that reads like scene data: objects with their transforms,
// their components with field values, and references between them by handle.
//
//   SceneNode body = b.Root("Player").Tag("Player").Layer(kIgnoreRaycastLayer).At(spawn);
//   auto& mover = body.Add<CharacterController>();
//   mover.height = 1.8f;
//   auto& controller = body.Add<PlayerController>();
//   b.Ref(controller, "joystick", controller.joystick, ui.joystick.Get());
//
// The builder also remembers what the scene promises (references that must be set,
// names that are keys), so that Check() finds authoring faults before anyone plays.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace kh {

class SceneBuilder;
class World;

// One object of the scene being built; setters chain.
class SceneNode {
public:
    SceneNode(SceneBuilder& builder, Object& object) : builder_(&builder), object_(&object) {}

    // A new child object.
    SceneNode Child(std::string name) const;

    const SceneNode& Tag(std::string tag) const;
    const SceneNode& Layer(int layer) const;
    const SceneNode& At(Vec3 localPosition) const;
    const SceneNode& Turned(Vec3 localEulerDegrees) const;
    const SceneNode& Scaled(Vec3 localScale) const;
    const SceneNode& Inactive() const;
    // Scripts, saves or look-ups find this object by its name: it must be the only one.
    const SceneNode& KeyName() const;

    // Adds a component; set its fields on the returned reference.
    template <class T, class... Args>
    T& Add(Args&&... args) const {
        return object_->AddComponent<T>(std::forward<Args>(args)...);
    }

    Object& Obj() const { return *object_; }
    Object* operator->() const { return object_; }
    operator Object*() const { return object_; }  // NOLINT: reads like data when wiring handles

private:
    SceneBuilder* builder_;
    Object* object_;
};

class SceneBuilder {
public:
    explicit SceneBuilder(World& world) : world_(&world) {}

    World& GetWorld() const { return *world_; }

    // A new object at the top of the scene.
    SceneNode Root(std::string name);
    // A node for an object that exists already (to add children or components).
    SceneNode Node(Object& object) { return SceneNode(*this, object); }

    // A reference the scene must supply: sets `field` to `target` and remembers it, so
    // that Check() reports it if the target is missing now or gone later.
    template <class T>
    void Ref(Component& owner, std::string_view fieldName, Handle<T>& field, T* target) {
        field = target;
        Remember(owner, fieldName, &field, [](const void* f) {
            return static_cast<const HandleBase*>(f)->RawTarget() != nullptr;
        });
    }
    // A list of references: not empty, and every element set.
    template <class T>
    void Ref(Component& owner, std::string_view fieldName, std::vector<Handle<T>>& field,
             const std::vector<T*>& targets) {
        field.assign(targets.begin(), targets.end());
        Remember(owner, fieldName, &field, [](const void* f) {
            const auto& list = *static_cast<const std::vector<Handle<T>>*>(f);
            for (const auto& h : list)
                if (!h) return false;
            return !list.empty();
        });
    }

    // `object`'s name is a key (scripts, saves): it must be unique in the scene.
    void KeyName(const Object& object);
    // A key of some kind (a save key, an item id) that must not repeat within its kind.
    void UniqueKey(std::string_view kind, std::string key, const Object& where);

    // Authoring faults, one line each, empty when the scene is sound.
    std::vector<std::string> Check() const;
    // Logs every fault as an error; true when there was none.
    bool CheckAndLog() const;

private:
    void Remember(Component& owner, std::string_view fieldName, const void* field, bool (*isSet)(const void*));

    struct RequiredRef {
        Handle<Component> owner;
        std::string fieldName;
        const void* field;  // a member of `owner`, valid while it lives
        bool (*isSet)(const void* field);
    };
    struct Key {
        std::string kind;
        std::string key;
        Handle<Object> where;
    };

    World* world_;
    std::vector<RequiredRef> refs_;
    std::vector<Handle<Object>> keyNames_;
    std::vector<Key> keys_;
};

}  // namespace kh
