#pragma once
// Weak reference to a scene object or component. Reads as none once the target has
// been destroyed (at the end of the frame its destruction was requested in).
// Identities are never reused, so a stale handle can never point at a newcomer.
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "platform/core/Entity.h"

namespace kh {

class HandleBase;

// While a template or object is being copied, every handle copied (or moved) into the
// clone is recorded here so that references inside the copied tree can be pointed at the
// copy. A handle leaves the record when it is destroyed, so a component copy that moves
// its handles about (a vector that grows, a temporary) leaves only live ones behind.
struct CloneFixups {
    std::unordered_set<HandleBase*> handles;
    static CloneFixups*& Active() { return active; }

private:
    static inline CloneFixups* active = nullptr;
};

class HandleBase {
public:
    HandleBase() = default;
    HandleBase(const HandleBase& o) : weak_(o.weak_), id_(o.id_) { Record(); }
    HandleBase(HandleBase&& o) noexcept : weak_(std::move(o.weak_)), id_(o.id_) { Record(); }
    HandleBase& operator=(const HandleBase& o) {
        weak_ = o.weak_;
        id_ = o.id_;
        Record();
        return *this;
    }
    HandleBase& operator=(HandleBase&& o) noexcept {
        weak_ = std::move(o.weak_);
        id_ = o.id_;
        Record();
        return *this;
    }
    ~HandleBase() {
        if (CloneFixups* f = CloneFixups::Active()) f->handles.erase(this);
    }

    uint64_t TargetId() const { return id_; }
    Entity* RawTarget() const {
        if (id_ == 0) return nullptr;
        auto s = weak_.lock();
        return s.get();
    }
    void Repoint(const std::shared_ptr<Entity>& target) {
        weak_ = target;
        id_ = target ? target->Id() : 0;
    }

protected:
    void Set(Entity* e) {
        if (e) {
            weak_ = e->weak_from_this();
            id_ = e->Id();
        } else {
            weak_.reset();
            id_ = 0;
        }
    }

private:
    void Record() {
        if (id_ != 0) {
            if (CloneFixups* f = CloneFixups::Active()) f->handles.insert(this);
        }
    }
    std::weak_ptr<Entity> weak_;
    uint64_t id_ = 0;
};

template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) { Set(p); }  // NOLINT: implicit on purpose, handles read like pointers

    T* Get() const { return static_cast<T*>(RawTarget()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return RawTarget() != nullptr; }
    bool operator==(const Handle& o) const { return TargetId() == o.TargetId(); }
    bool operator==(const T* p) const { return p ? TargetId() == p->Id() && Get() : !*this; }
    bool operator==(std::nullptr_t) const { return !*this; }
    void Reset() { Set(nullptr); }
};

}  // namespace kh
