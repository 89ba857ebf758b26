// The shared managers of the playing scene: messages and money.
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "player/AddMoney.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"
#include "player/TempScriptGetMonay.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

namespace kh::village {

// Puts the message and money components on one GameManagers root object and hands them the label
// and panel handles that v.ui already holds. The interface must therefore be built before this
// runs, or those handles would still be empty.
void BuildManagers(SceneBuilder& b, Village& v) {
    SceneNode managers = b.Root("GameManagers").KeyName();
    auto& messages = managers.Add<MessageManager>();
    b.Ref(messages, "messageText", messages.messageText, v.ui.messageText.Get());
    b.Ref(messages, "messagePanel", messages.messagePanel, v.ui.messagePanel.Get());
    auto& money = managers.Add<MoneyManager>();
    b.Ref(money, "balanceText", money.balanceText, v.ui.moneyLabel.Get());
    managers.Add<AddMoney>();
    managers.Add<TempScriptGetMonay>();
}

}  // namespace kh::village
