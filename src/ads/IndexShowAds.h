#pragma once
// Marks that the game has been played past the menu once: the menu's advert is only
// shown to a player who has been here before.
#include "platform/core/Component.h"

namespace kh {

class IndexShowAds : public Component {
public:
    KH_COMPONENT(IndexShowAds)

    static constexpr const char* kKey = "ADS_INDEX";

    void Start() override;
};

}  // namespace kh
