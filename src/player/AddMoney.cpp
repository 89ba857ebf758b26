/*
 * Publishes itself through S on waking and passes clicks to MoneyManager.
 */
#include "player/AddMoney.h"

#include "player/MoneyManager.h"

namespace kh {

void AddMoney::Awake() { S = this; }

void AddMoney::onClickAddMoney() { MoneyManager::AddMoney(kAdvertReward); }

}  // namespace kh
