/*
 * Keeps the balance in static state loaded from the store on first use, so money calls work with
 * or without a live manager. The add and remove methods all pass through Change, which checks
 * removals, updates the balance, reports it to the ledger, writes the store and refreshes the
 * label.
 */
#include "player/MoneyManager.h"

#include <utility>

#include "platform/core/Ledger.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/util/Format.h"
#include "player/MessageManager.h"

namespace kh {

void MoneyManager::Awake() {
    money = this;
    if constexpr (kLedgerOn)
        Ledger::SetMoneyProbe([]() -> std::optional<int64_t> {
            if (!money) return std::nullopt;
            return Balance();
        });
    // The static balance can survive from an earlier scene, so it is dropped first; EnsureLoaded
    // would otherwise keep it.
    ForgetBalance();
    EnsureLoaded();
    RefreshLabel();
}

void MoneyManager::EnsureLoaded() {
    if (loaded_) return;
    balance_ = PreferenceStore::GetInt(kBalanceKey, kStartingBalance);
    loaded_ = true;
}

int MoneyManager::Balance() {
    EnsureLoaded();
    return balance_;
}

void MoneyManager::AddMoney(int amount) {
    Change(amount, false, false);
}

bool MoneyManager::RemoveMoney(int amount) {
    return Change(-amount, false, true);
}

void MoneyManager::AddMoneyWithBackpack(int amount) {
    Change(amount, true, false);
}

bool MoneyManager::RemoveMoneyWithBackpack(int amount) {
    return Change(-amount, true, true);
}

bool MoneyManager::Change(int amount, bool withBackpack, bool removal) {
    EnsureLoaded();
    // A removal comes in as a negative amount: with a balance of 300 and a price of 500, amount is
    // -500, 300 < 500 holds, and the message names the missing 200.
    if (removal && balance_ < -amount) {
        MessageManager::DisplayStaticMessage(
            Format("У меня недостаточно денег (Не хватает {0})", -amount - balance_), kShortMessageSeconds);
        return false;
    }
    balance_ += amount;
    Ledger::Money(amount, removal ? "purchase" : "payment");
    if (withBackpack) {
        changeForBackpack_ += amount;
        PreferenceStore::SetInt(kBalanceKey, balance_);
    } else {
        Save();
    }
    RefreshLabel();
    return true;
}

int MoneyManager::TakeChangeForBackpack() {
    return std::exchange(changeForBackpack_, 0);
}

void MoneyManager::ReadBalanceAgain() {
    ForgetBalance();
    EnsureLoaded();
    RefreshLabel();
}

void MoneyManager::Save() {
    PreferenceStore::SetInt(kBalanceKey, balance_);
    PreferenceStore::Save();
}

void MoneyManager::RefreshLabel() {
    MoneyManager* m = money.Get();
    // Without a live manager only the label is skipped; the balance itself is already up to date.
    if (!m || !m->balanceText) return;
    FormatTo(m->balanceText->text, "{0} ₽", balance_);
}

}  // namespace kh
