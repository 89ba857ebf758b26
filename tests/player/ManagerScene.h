/*
 * Builds the object tree that the message and money tests run against, and lets them read the
 * outcome back through handles. Build is meant to be called inside a world's scene build, and each
 * further call points the handles at the new objects.
 */
#pragma once
// The smallest scene with the shared managers: a message panel with its label, a money
// label, and the managers wired to them.
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/AddMoney.h"
#include "player/MessageManager.h"
#include "player/MoneyManager.h"

namespace kh::test {

struct ManagerScene {
    Handle<Object> panel;
    Handle<Text> messageText;
    Handle<Text> balanceText;

    void Build(World& w) {
        Object& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        Object& p = w.CreateObject("MessagePanel", &canvas);
        Object& label = w.CreateObject("MessageText", &p);
        messageText = &label.AddComponent<Text>();
        // The panel starts hidden, so a message found showing later must have been switched on by
        // the manager.
        p.SetActive(false);
        panel = &p;
        balanceText = &w.CreateObject("MoneyLabel", &canvas).AddComponent<Text>();

        Object& managers = w.CreateObject("Managers");
        auto& messages = managers.AddComponent<MessageManager>();
        messages.messagePanel = &p;
        messages.messageText = messageText;
        managers.AddComponent<MoneyManager>().balanceText = balanceText;
        managers.AddComponent<AddMoney>();
    }

    // Both objects need their own active flag: a label switched off inside an open panel counts as
    // not shown.
    bool MessageShown() const { return panel->ActiveSelf() && messageText->GetObject().ActiveSelf(); }
    const std::string& Message() const { return messageText->text; }
};

}  // namespace kh::test
