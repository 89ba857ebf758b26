#pragma once
// Getting in and out of cars. Declared ahead of the cars themselves: every trigger
// panel (shops, buyers) closes when the player sits down in a car.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace kh {

class GetInCar : public Component {
public:
    KH_COMPONENT(GetInCar)

    // Raised when the player has sat down in a car.
    static inline kh::Event actionSit;
};

}  // namespace kh
