#pragma once
// Base of every behaviour. A component lives on one scene object, which owns it.
// The engine calls the lifecycle hooks below; see docs/architecture.md for the order.
#include <memory>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace kh {

class Object;
class World;
class Collider;
struct Bounds;

class Component : public Entity {
public:
    Component() = default;
    Component(const Component& o) : Entity(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle hooks. Awake runs once when the object is first active (or, during a
    // scene build, after the whole scene exists); Start once before the first update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Trigger volumes: called on every component of the trigger's object after the
    // physics step, with the collider that entered or left.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Local bounds of what this component draws (renderers); false when it draws nothing.
    virtual bool LocalBounds(Bounds& /*out*/) const { return false; }

    virtual std::shared_ptr<Component> CloneComponent() const = 0;
    virtual const char* TypeName() const = 0;

    // Timed routines owned by this component. Starting one runs it at once up to its
    // first wait. They stop when the object is deactivated or the component destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    bool HasStarted() const { return started_; }
    // Destroy was called on this component, its object or an object above it.
    bool IsDestroyRequested() const override;

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;  // the owner; always outlives its components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
};

// Put KH_COMPONENT(ClassName) in the public part of every concrete component.
#define KH_COMPONENT(T)                                                                            \
    std::shared_ptr<::kh::Component> CloneComponent() const override { return std::make_shared<T>(*this); } \
    const char* TypeName() const override { return #T; }

}  // namespace kh
