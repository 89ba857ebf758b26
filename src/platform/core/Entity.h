#pragma once
// Common base of scene objects and components: a never-reused identity and the
// ownership hook that weak handles observe.
#include <cstdint>
#include <memory>

namespace kh {

class Entity : public std::enable_shared_from_this<Entity> {
public:
    Entity();
    Entity(const Entity&);  // a copy gets a fresh identity
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity() = default;

    uint64_t Id() const { return id_; }
    // True from the moment Destroy is called on this entity or on an object above it
    // (a component: on its object or above). Handles keep reading the target until its
    // end-of-frame destruction; only then do they read none.
    virtual bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    friend class World;
    uint64_t id_;
    bool destroyRequested_ = false;
};

}  // namespace kh
