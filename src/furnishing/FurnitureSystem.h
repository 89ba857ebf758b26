#pragma once
// Placed furniture and its saved records. For now only the record bookkeeping that the
// backpack needs when a placed piece is picked up.
#include <string_view>

#include "platform/core/Component.h"

namespace kh {

class FurnitureSystem : public Component {
public:
    KH_COMPONENT(FurnitureSystem)

    // Forgets the placed piece `uniqueId`: its seven keys and its entry in
    // "Furniture_Keys", then flushes the store. An empty id does nothing.
    static void DeleteFurnitureData(std::string_view uniqueId);
};

}  // namespace kh
