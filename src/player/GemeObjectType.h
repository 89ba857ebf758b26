#pragma once
// A type name on an object ("Car", "Wheel") that race points, walkers and wheel fitting
// recognise.
#include <string>

#include "platform/core/Component.h"

namespace kh {

class GemeObjectType : public Component {
public:
    KH_COMPONENT(GemeObjectType)

    std::string type;
};

}  // namespace kh
