/*
 * Keeps subscriptions in a list where removal only marks an entry and Compact erases it. Nothing
 * is erased while raising_ is above zero, so the indices and pointers Raise works with stay valid;
 * the outermost Raise, or a removal made outside a raise, does the erasing.
 */
#include "platform/core/Event.h"

#include <algorithm>

namespace kh {

// Each entry has its own allocation, so Raise's pointer to it survives a subscriber that adds
// another and makes the vector grow.
void Event::Push(Entry e) { entries_.push_back(std::make_unique<Entry>(std::move(e))); }

void Event::AddStatic(const void* key, std::function<void()> fn) {
    Entry e;
    e.key = key;
    e.fn = std::move(fn);
    Push(std::move(e));
}

void Event::RemoveStatic(const void* key) {
    Entry probe;
    probe.key = key;
    RemoveKey(probe);
}

void Event::RemoveKey(const Entry& probe) {
    // Like a delegate's "-=": the most recent matching subscription goes.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Entry& e = **it;
        // Skipping marked entries lets two removals during one raise take two duplicates, not the
        // same one twice.
        if (!e.removed && SameKey(e, probe)) {
            e.removed = true;
            needsCompact_ = true;
            break;
        }
    }
    if (raising_ == 0) Compact();
}

void Event::RemoveAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->ownerId == owner->Id()) {
            e->removed = true;
            needsCompact_ = true;
        }
    if (raising_ == 0) Compact();
}

void Event::Raise() {
    const size_t n = entries_.size();
    ++raising_;
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->removed) continue;
        if (e->ownerId != 0) {
            // Keeps the owner alive through the call, even if the callback drops the last other
            // reference to it.
            auto alive = e->owner.lock();
            if (!alive) {
                e->removed = true;
                needsCompact_ = true;
                continue;
            }
            e->fn();
        } else {
            e->fn();
        }
    }
    --raising_;
    if (raising_ == 0 && needsCompact_) Compact();
}

void Event::Clear() {
    for (auto& e : entries_) e->removed = true;
    needsCompact_ = true;
    if (raising_ == 0) Compact();
}

size_t Event::Count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->removed && (e->ownerId == 0 || !e->owner.expired());
    }));
}

void Event::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->removed || (e->ownerId != 0 && e->owner.expired()); }),
                   entries_.end());
    needsCompact_ = false;
}

}  // namespace kh
