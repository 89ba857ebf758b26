#include "player/TempScriptGetMonay.h"

#include "platform/storage/PreferenceStore.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"

namespace kh {

void TempScriptGetMonay::Start() {
    if (!PreferenceStore::HasKey(kOldHomeKey) || PreferenceStore::GetInt(kOldHomeKey) < kOldHomeThreshold) return;
    MessageManager::DisplayStaticMessage("Были зачислены деньги 40.000 за старый дом", 5.0f);
    // The key goes first and AddMoney's flush saves both: a kill in between cannot pay twice.
    PreferenceStore::DeleteKey(kOldHomeKey);
    MoneyManager::AddMoney(kOldHomePayout);
}

}  // namespace kh
