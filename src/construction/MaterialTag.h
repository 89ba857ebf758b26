#pragma once
// What a construction reads off the hand and the looked-at object: the game's own
// material tag (MyObjectTag), none when the object carries none.
#include <string>

#include "platform/core/Object.h"
#include "player/MyObjectTag.h"

namespace kh {

// The carried thing: the hold point's first child, or none.
inline Object* HeldObject(const Object* holdPoint) {
    return holdPoint && holdPoint->ChildCount() > 0 ? holdPoint->GetChild(0) : nullptr;
}

// The material tag on `o`, or none.
inline const std::string* MaterialTagOf(const Object* o) {
    const auto* tag = o ? o->GetComponent<MyObjectTag>() : nullptr;
    return tag ? &tag->objectTag : nullptr;
}

// Both tags present and equal, or both absent.
inline bool SameMaterialTag(const Object* a, const Object* b) {
    const std::string *ta = MaterialTagOf(a), *tb = MaterialTagOf(b);
    return ta && tb ? *ta == *tb : ta == tb;
}

}  // namespace kh
