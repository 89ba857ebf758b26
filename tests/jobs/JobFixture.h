#pragma once
// The quests' test scene (backpack, hold point, messages, a player collider) with the
// buttons the jobs drive: the shared action button and the put-back button, each with its
// caption child. The camera at (0, 1.6, 0) looks along +z.
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quests/QuestFixture.h"

namespace kh::test {

class JobTest : public QuestTest {
protected:
    void StartJobGame() {
        StartQuestGame();
        action_ = &MakeButton("ActionButton");
        remove_ = &MakeButton("RemoveToolButton");
        job_ = &MakeButton("JobButton");
    }

    Button& MakeButton(const std::string& name) {
        Object& canvas = *GetWorld().FindByPath("OnFootUi");
        Object& o = GetWorld().CreateObject(name, &canvas);
        o.AddComponent<RectTransform>();
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        Object& caption = GetWorld().CreateObject("Caption", &o);
        caption.AddComponent<RectTransform>();
        caption.AddComponent<Text>();
        o.SetActive(false);
        return button;
    }

    // A solid box in the world.
    Object& Solid(const std::string& name, const std::string& tag, Vec3 at, Object* parent = nullptr,
                  Vec3 size = {0.4f, 0.4f, 0.4f}) {
        Object& o = GetWorld().CreateObject(name, parent);
        o.SetTag(tag);
        o.SetPosition(at);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }

    void Look(float yawDegrees) { camera_->SetLocalEulerAngles({0, yawDegrees, 0}); }
    static bool Shown(const Button* b) { return b && b->GetObject().ActiveSelf(); }
    static std::string CaptionOf(const Button* b) {
        return b && b->Caption() ? b->Caption()->text : std::string();
    }

    Handle<Button> action_, remove_, job_;
};

}  // namespace kh::test
