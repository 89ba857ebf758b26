#pragma once
// A shared event: one subscriber list, no arguments, raised synchronously.
// Subscribers are called in subscription order over a snapshot of the list (one added
// during a raise waits for the next raise; removal during a raise is safe). A
// component subscriber is held weakly and is never called once destroyed. Remove takes
// the most recently added matching subscription (as UiEvent's removal by owner and
// method does), so a subscription added twice needs two removals.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace kh {

class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C>
    void Add(C* owner, void (C::*method)()) {
        Entry e = MakeEntry(owner, method);
        e.fn = [owner, method] { (owner->*method)(); };
        Push(std::move(e));
    }
    template <class C>
    void Remove(C* owner, void (C::*method)()) {
        RemoveKey(MakeEntry(owner, method));
    }
    // A free subscriber (no owner): identified by `key`, which Remove takes back.
    void AddStatic(const void* key, std::function<void()> fn);
    void RemoveStatic(const void* key);
    // Removes every subscription of `owner`.
    void RemoveAll(const Component* owner);
    void Raise();
    void Clear();
    // Live subscriptions (destroyed owners not counted).
    size_t Count() const;

private:
    struct Entry {
        std::weak_ptr<Entity> owner;
        uint64_t ownerId = 0;
        unsigned char method[16] = {};
        const void* key = nullptr;
        std::function<void()> fn;
        bool removed = false;
    };
    template <class C>
    static Entry MakeEntry(C* owner, void (C::*method)()) {
        static_assert(sizeof(method) <= sizeof(Entry::method));
        Entry e;
        e.owner = static_cast<Component*>(owner)->weak_from_this();
        e.ownerId = static_cast<Component*>(owner)->Id();
        std::memcpy(e.method, &method, sizeof(method));
        return e;
    }
    static bool SameKey(const Entry& a, const Entry& b) {
        return a.ownerId == b.ownerId && a.key == b.key && std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
    }
    void Push(Entry e);
    void RemoveKey(const Entry& probe);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    int raising_ = 0;
    bool needsCompact_ = false;
};

}  // namespace kh
