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

    // Each reads the stored balance first if no MoneyManager has woken in this scene
    // (the menu, a start step that runs before it), so a payment there adds to the real
    // balance instead of to 0.
    static int Balance();
    static void AddMoney(int amount);
    // False, with the shortfall shown to the player, when the balance is below `amount`;
    // callers buy only on true and show nothing of their own for the shortfall.
    static bool RemoveMoney(int amount);
    // The same for a trade whose goods go into or out of the backpack: the balance is not
    // saved on its own but in the backpack's next save, together with the file's record,
    // so a kill between the two writes can neither pay for goods the file never got nor
    // pay out for goods the file still holds.
    static bool RemoveMoneyWithBackpack(int amount);
    static void AddMoneyWithBackpack(int amount);
    // The change of balance since the backpack's last save took it; zero after the call.
    static int TakeChangeForBackpack();
    // Reads the stored balance again (the backpack's load may have put it back).
    static void ReadBalanceAgain();

    void Awake() override;

    // The next money call reads the stored balance again; run at every scene load. A trade's
    // change that no backpack save took by then is already in the stored balance.
    static void ForgetBalance() {
        loaded_ = false;
        changeForBackpack_ = 0;
    }

private:
    static void EnsureLoaded();
    static void Save();
    static bool Change(int amount, bool withBackpack, bool removal);
    static void RefreshLabel();

    static inline int balance_ = 0;
    static inline bool loaded_ = false;
    static inline int changeForBackpack_ = 0;
};

}  // namespace kh
