#pragma once
// A scene object: name, scene tag, physics layer, activation, ordered children, a
// transform and its components. Objects are created and owned by the World; game
// code keeps Handle<Object>, never a raw pointer across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"

namespace kh {

class World;

class Object : public Entity {
public:
    Object(World& world, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    World& GetWorld() const { return *world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // --- activation ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Switching on an object that is pending destruction (IsDestroyRequested) is refused
    // with a warning: it would be freed without its disable hooks.
    void SetActive(bool active);
    // Destroy was called on this object or on one above it.
    bool IsDestroyRequested() const override;
    // Held outside the running world: not updated, no physics, invisible to look-ups.
    bool IsTemplate() const;

    // --- hierarchy ---
    // None for objects at the top of the scene (or of the template store).
    Object* Parent() const;
    int ChildCount() const { return int(children_.size()); }
    Object* GetChild(int index) const;
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    // Moves under `parent` (none: top of the scene). By default keeps the world pose;
    // with keepWorldPose false keeps the local pose instead. A new child goes last.
    void SetParent(Object* parent, bool keepWorldPose = true);
    void Detach() { SetParent(nullptr, true); }
    bool IsChildOf(const Object& ancestor) const;  // self counts
    // Direct child by name, or a path "A/B/C" below this object.
    Object* Find(std::string_view path) const;
    // Object path from the scene root, "World/Plot/Gate".
    std::string Path() const;

    // --- transform ---
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vec3 p, Quat q);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    // Turns about the object's own axes by Euler degrees (z, x, y).
    void Rotate(Vec3 eulerDegrees);
    void RotateAround(Vec3 axis, float degrees, bool worldSpace);
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    // Rises whenever this object's world pose changes (its own or an ancestor's move).
    uint64_t TransformVersion() const { return transformVersion_; }
    // The newest version handed out to any object: unchanged means no pose anywhere moved.
    static uint64_t LatestTransformVersion();

    // World bounds of everything drawn in this tree (also for templates).
    Bounds WorldBounds() const;

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self, then descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !IsTemplate()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (includeInactive || ch->activeSelf_)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // Descendants only (not self).
    template <class T>
    T* GetComponentInDescendants(bool includeInactive = false) const {
        for (const auto& ch : children_)
            if (includeInactive || ch->activeSelf_)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Self, then ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    int ComponentCount() const { return int(components_.size()); }
    Component* GetComponentAt(int i) const { return components_[size_t(i)].get(); }

private:
    friend class World;
    void Attach(std::shared_ptr<Component> c);
    void MarkTransformDirty();
    void UpdateWorldCache() const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplateRoot_ = false;
    Object* parent_ = nullptr;  // internal: the scene root or template root for top objects
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    uint64_t transformVersion_ = 1;
};

}  // namespace kh
