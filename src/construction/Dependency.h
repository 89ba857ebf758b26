#pragma once
// A module named in a completion message: built while `gameObject` is active; its own
// successors follow in `dependencies`.
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace kh {

class Object;

struct Dependency {
    Handle<Object> gameObject;
    std::string itemName;
    std::vector<Dependency> dependencies;
};

}  // namespace kh
