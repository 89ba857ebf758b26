#pragma once
// The game's own second label on an object (besides its scene tag): what a lamp, a bed,
// a material or a rubbish bag is. Compared exactly, letter case included.
#include <string>

#include "platform/core/Component.h"

namespace kh {

class MyObjectTag : public Component {
public:
    KH_COMPONENT(MyObjectTag)

    std::string objectTag;

    const std::string& ObjectTag() const { return objectTag; }
    void SetObjectTag(std::string tag) { objectTag = std::move(tag); }
};

}  // namespace kh
