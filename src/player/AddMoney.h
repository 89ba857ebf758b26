#pragma once
// Pays the fixed reward of a rewarded advert.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class AddMoney : public Component {
public:
    KH_COMPONENT(AddMoney)

    static constexpr int kAdvertReward = 500;

    // Registered as the scene loads, before any start step.
    static inline Handle<AddMoney> S;

    void Awake() override;
    void onClickAddMoney();
};

}  // namespace kh
