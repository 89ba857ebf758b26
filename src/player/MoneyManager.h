#pragma once
// The player's one balance of whole roubles: shown in the corner, saved at every change,
// and the only road by which the game earns (AddMoney) or spends (RemoveMoney) money.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kh {

class Text;

class MoneyManager : public Component {
public:
    KH_COMPONENT(MoneyManager)

    static constexpr const char* kBalanceKey = "Balance";
    static constexpr int kStartingBalance = 5000;
    static constexpr float kShortMessageSeconds = 3.0f;

    Handle<Text> balanceText;
    // Registered as the scene loads, before any start step.
    static inline Handle<MoneyManager> money;

    static int Balance() { return balance_; }
    static void AddMoney(int amount);
    // False, with the shortfall shown to the player, when the balance is below `amount`;
    // callers buy only on true and show nothing of their own for the shortfall.
    static bool RemoveMoney(int amount);

    void Awake() override;

private:
    static void Save();
    static void RefreshLabel();

    static inline int balance_ = 0;
};

}  // namespace kh
