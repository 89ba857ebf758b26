#pragma once
// The backpack's test scene plus what a villager needs: a dialogue panel with its label,
// the answers' container and the answer-button template, and a collider on the player
// so that the villager's volume can be entered and left.
#include <string>
#include <vector>

#include "inventory/BackpackFixture.h"
#include "platform/core/Event.h"
#include "platform/physics/BoxCollider.h"
#include "player/MoneyManager.h"
#include "quests/DialogManager.h"
#include "quests/QuestValues.h"

namespace kh::test {

class QuestTest : public BackpackTest {
protected:
    void TearDown() override {
        DialogManager::taskSelected.RemoveStatic(this);
        BackpackTest::TearDown();
    }

    void StartQuestGame() {
        MoneyManager::ForgetBalance();  // the balance is read from each test's own store
        StartGame();
        DialogManager::taskSelected.RemoveStatic(this);
        DialogManager::taskSelected.AddStatic(this, [this] { ++events_; });
        playerCollider_ = &player_->AddComponent<BoxCollider>();
        Object& canvas = *GetWorld().FindByPath("OnFootUi");
        Object& panel = GetWorld().CreateObject("DialogPanel", &canvas);
        panel.AddComponent<RectTransform>();
        Object& line = GetWorld().CreateObject("NpcText", &panel);
        line.AddComponent<RectTransform>();
        npcText_ = &line.AddComponent<Text>();
        Object& answers = GetWorld().CreateObject("AnswersPanel", &panel);
        answers.AddComponent<RectTransform>();
        answersPanel_ = &answers;
        panel_ = &panel;
        Object& button = GetWorld().CreateTemplate("AnswerButton");
        button.AddComponent<RectTransform>();
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        Object& caption = GetWorld().CreateObject("Caption", &button);
        caption.AddComponent<RectTransform>();
        caption.AddComponent<Text>();
        template_ = &button;
    }

    // A villager on an object of its own, after its start step (which may remove it).
    Handle<DialogManager> AddVillager(const std::string& xml, const std::string& questName = "Q", int removalIndex = 99) {
        Object& o = GetWorld().CreateObject("Villager");
        auto& d = o.AddComponent<DialogManager>();
        d.dialogData = xml;
        d.dialogName = "test.xml";
        d.dialogPanel = panel_.Get();
        d.npcText = npcText_;
        d.answersPanel = answersPanel_.Get();
        d.answerButtonTemplate = template_.Get();
        d.DialogQuestName = questName;
        d.dialogRemovalIndex = removalIndex;
        Handle<DialogManager> handle = &d;
        Frames(1);
        return handle;
    }

    void Enter(Component& volume) { volume.OnTriggerEnter(*playerCollider_); }
    void Leave(Component& volume) { volume.OnTriggerExit(*playerCollider_); }

    // The captions on show (buttons removed this frame are no longer counted).
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (int i = 0; i < answersPanel_->ChildCount(); ++i) {
            Object* b = answersPanel_->GetChild(i);
            if (!b->IsDestroyRequested()) out.push_back(b->GetComponentInChildren<Text>(true)->text);
        }
        return out;
    }
    Button* AnswerButton(const std::string& caption) const {
        for (int i = 0; i < answersPanel_->ChildCount(); ++i) {
            Object* b = answersPanel_->GetChild(i);
            if (!b->IsDestroyRequested() && b->GetComponentInChildren<Text>(true)->text == caption)
                return b->GetComponent<Button>();
        }
        return nullptr;
    }
    // Clicks the answer as a finger would (the listeners run), then ends the frame.
    void Answer(const std::string& caption) {
        Button* b = AnswerButton(caption);
        ASSERT_NE(b, nullptr) << "no answer " << caption;
        b->onClick.Invoke();
        Frames(1);
    }
    bool PanelShown() const { return panel_->ActiveSelf(); }
    const std::string& Line() const { return npcText_->text; }

    int events_ = 0;
    Collider* playerCollider_ = nullptr;
    Handle<Object> panel_;
    Handle<Text> npcText_;
    Handle<Object> answersPanel_;
    Handle<Object> template_;
};

// Messages that contain `part`.
inline size_t Containing(const LogCapture& log, std::string_view part) {
    size_t n = 0;
    for (const LogEntry& e : log.Entries()) n += e.message.find(part) != std::string::npos;
    return n;
}

// A one-node document wrapped around the given answers.
inline std::string OneNode(const std::string& answers, const std::string& line = "Строка.") {
    return "<dialog><node><npc_text quest_name=\"Q\">" + line + "</npc_text><answers>" + answers +
           "</answers></node><node><npc_text quest_name=\"Q\">Дальше.</npc_text><answers/></node></dialog>";
}

}  // namespace kh::test
