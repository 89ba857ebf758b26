#pragma once
// Trigger pairs and their enter and exit events. After every step each trigger is tested
// against the colliders around it; a pair is one (trigger collider, other collider).
// Pairs of two static colliders (no body, not the mover) are tested only in steps where
// one of them moved, so a trigger laid over static scenery reports nothing, while an axe
// carried by the hand still meets the log lying on the stump. Colliders of the same body,
// and the mover with its own object tree, never pair, nor a collider that ignores static
// scenery with a static one. A member that leaves the world takes its pairs with it
// without an exit; one that only re-joins (a new body, a new scale) keeps them.
#include <vector>

#include "platform/core/Handle.h"

namespace kh {
class Collider;
}

namespace kh::detail {

class BulletScene;
struct ColliderEntry;

struct TriggerEvent {
    Handle<Collider> trigger;
    Handle<Collider> other;
    bool enter = true;
};

class TriggerTracker {
public:
    void Update(BulletScene& scene);
    void Forget(const ColliderEntry* e);
    // Exits first, then enters, of the last update.
    std::vector<TriggerEvent>& Events() { return events_; }

private:
    struct Pair {
        ColliderEntry* trigger;
        ColliderEntry* other;
        bool seen;
    };
    static bool CanPair(const BulletScene& scene, const ColliderEntry& t, const ColliderEntry& o);
    static bool Overlaps(BulletScene& scene, const ColliderEntry& t, const ColliderEntry& o);
    Pair* Find(const ColliderEntry* t, const ColliderEntry* o);

    std::vector<Pair> pairs_;
    std::vector<TriggerEvent> events_;
    std::vector<TriggerEvent> enters_;
    std::vector<ColliderEntry*> candidates_;
};

}  // namespace kh::detail
