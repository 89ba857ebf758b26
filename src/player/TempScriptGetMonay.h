#pragma once
// Turns the old-house value "sHome" of an earlier version of the game into money, once.
#include "platform/core/Component.h"

namespace kh {

class TempScriptGetMonay : public Component {
public:
    KH_COMPONENT(TempScriptGetMonay)

    static constexpr const char* kOldHomeKey = "sHome";
    static constexpr int kOldHomeThreshold = 100;
    static constexpr int kOldHomePayout = 40000;

    void Start() override;
};

}  // namespace kh
