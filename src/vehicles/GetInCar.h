#pragma once
// Getting into a car. Panels that belong to a place the player stood at close when the
// player sits down.
#include "platform/core/Event.h"

namespace kh {

class GetInCar {
public:
    static inline kh::Event actionSit;
};

}  // namespace kh
