#include "player/MoneyManager.h"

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
    EnsureLoaded();
    balance_ += amount;
    Ledger::Money(amount, "payment");
    Save();
    RefreshLabel();
}

bool MoneyManager::RemoveMoney(int amount) {
    EnsureLoaded();
    if (balance_ < amount) {
        MessageManager::DisplayStaticMessage(Format("У меня недостаточно денег (Не хватает {0})", amount - balance_),
                                             kShortMessageSeconds);
        return false;
    }
    balance_ -= amount;
    Ledger::Money(-int64_t(amount), "purchase");
    Save();
    RefreshLabel();
    return true;
}

void MoneyManager::Save() {
    PreferenceStore::SetInt(kBalanceKey, balance_);
    PreferenceStore::Save();
}

void MoneyManager::RefreshLabel() {
    MoneyManager* m = money.Get();
    if (!m || !m->balanceText) return;
    FormatTo(m->balanceText->text, "{0} ₽", balance_);
}

}  // namespace kh
