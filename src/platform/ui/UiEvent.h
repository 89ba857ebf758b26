#pragma once
// The listener list of an interface control (Button.onClick, Slider.onValueChanged, ...).
//
// Two kinds of listener:
//   - runtime listeners, added by game code while playing: AddListener returns an id
//     that RemoveListener takes back; a component method can also be added and removed
//     by (owner, method). RemoveAllListeners removes all runtime listeners.
//     A listener added by a component carries that component as its weak owner (the
//     (owner, method) form, or (owner, closure) for a closure that captures it): once the
//     owner is destroyed the listener is never called and is dropped. The ownerless
//     AddListener(closure) is for listeners with no component behind them (a scene's
//     wiring, a panel built in code); a closure that captures a component must not use it.
//   - scene-bound (persistent) listeners, wired when a scene is built (a close button's
//     handler): RemoveAllListeners leaves them in place. A persistent listener bound to
//     a component method follows copies: instantiating a template whose button is bound
//     to a component inside the template binds the copy's button to the copy's component.
// Copying the event (copying a template) keeps only the persistent listeners.
//
// Invoke runs persistent listeners first, then runtime ones in the order they were
// added, over a snapshot taken when it starts: a listener may add, remove or destroy
// anything (its own button included) and the rest of the snapshot still runs. A
// listener whose owner component has been destroyed is skipped.
//
// Removal by (owner, method) takes the most recently added match, as Event::Remove does.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& o) : persistent_(o.persistent_) {}
    UiEvent& operator=(const UiEvent& o) {
        persistent_ = o.persistent_;
        runtime_.clear();
        return *this;
    }

    // --- runtime listeners ---
    ListenerId AddListener(Fn fn) {
        Runtime r;
        r.id = NextId();
        r.fn = std::move(fn);
        runtime_.push_back(std::move(r));
        return runtime_.back().id;
    }
    // A closure on behalf of `owner`: skipped and dropped once the owner is destroyed.
    ListenerId AddListener(const Component& owner, Fn fn) {
        Runtime r = Owned(owner);
        r.id = NextId();
        r.fn = std::move(fn);
        runtime_.push_back(std::move(r));
        return runtime_.back().id;
    }
    template <class C>
    ListenerId AddListener(C* owner, void (C::*method)(Args...)) {
        Runtime r = Keyed(owner, method);
        r.id = NextId();
        r.fn = [owner, method](Args... a) { (owner->*method)(a...); };
        runtime_.push_back(std::move(r));
        return runtime_.back().id;
    }
    // True when a listener was removed.
    bool RemoveListener(ListenerId id) {
        for (size_t i = 0; i < runtime_.size(); ++i)
            if (runtime_[i].id == id) {
                runtime_.erase(runtime_.begin() + long(i));
                return true;
            }
        return false;
    }
    // Removes the most recently added listener with this owner and method.
    template <class C>
    bool RemoveListener(C* owner, void (C::*method)(Args...)) {
        Runtime probe = Keyed(owner, method);
        for (size_t i = runtime_.size(); i-- > 0;)
            if (runtime_[i].hasMethod && runtime_[i].ownerId == probe.ownerId &&
                std::memcmp(runtime_[i].method, probe.method, sizeof(probe.method)) == 0) {
                runtime_.erase(runtime_.begin() + long(i));
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { runtime_.clear(); }
    // Drops the runtime listeners whose owner is gone; the number dropped.
    int DropDeadListeners() {
        size_t before = runtime_.size();
        std::erase_if(runtime_, [](const Runtime& r) { return r.hasOwner && r.owner.expired(); });
        return int(before - runtime_.size());
    }

    // --- scene-bound listeners ---
    template <class C>
    void AddPersistentListener(C* target, void (C::*method)(Args...)) {
        Persistent p;
        p.target = static_cast<Component*>(target);
        p.hasTarget = true;
        p.call = [method](Component* c, Args... a) { (static_cast<C*>(c)->*method)(a...); };
        persistent_.push_back(std::move(p));
    }
    void AddPersistentListener(Fn fn) {
        Persistent p;
        p.call = [fn = std::move(fn)](Component*, Args... a) { fn(a...); };
        persistent_.push_back(std::move(p));
    }

    int RuntimeListenerCount() const { return int(runtime_.size()); }
    int PersistentListenerCount() const { return int(persistent_.size()); }
    int ListenerCount() const { return RuntimeListenerCount() + PersistentListenerCount(); }

    void Invoke(Args... args) {
        DropDeadListeners();
        if (persistent_.empty() && runtime_.empty()) return;
        std::vector<Persistent> persistent = persistent_;
        std::vector<Runtime> runtime = runtime_;
        for (auto& p : persistent) {
            if (!p.hasTarget) {
                p.call(nullptr, args...);
            } else if (Component* c = p.target.Get()) {
                p.call(c, args...);
            }
        }
        // Destruction is deferred to the end of the frame, so no owner dies during the
        // call; the check still guards a listener added and orphaned in between.
        for (auto& r : runtime)
            if (!r.hasOwner || !r.owner.expired()) r.fn(args...);
    }

private:
    struct Runtime {
        ListenerId id = 0;
        bool hasOwner = false;
        bool hasMethod = false;  // added as (owner, method): removable by that pair
        std::weak_ptr<const Entity> owner;
        uint64_t ownerId = 0;
        unsigned char method[16] = {};
        Fn fn;
    };
    struct Persistent {
        Handle<Component> target;
        bool hasTarget = false;
        std::function<void(Component*, Args...)> call;
    };
    static Runtime Owned(const Component& owner) {
        Runtime r;
        r.hasOwner = true;
        r.owner = owner.weak_from_this();
        r.ownerId = owner.Id();
        return r;
    }
    template <class C>
    static Runtime Keyed(C* owner, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Runtime::method));
        Runtime r = Owned(*static_cast<const Component*>(owner));
        r.hasMethod = true;
        std::memcpy(r.method, &method, sizeof(method));
        return r;
    }
    static ListenerId NextId() {
        static ListenerId next = 0;
        return ++next;
    }

    std::vector<Persistent> persistent_;
    std::vector<Runtime> runtime_;
};

}  // namespace kh
