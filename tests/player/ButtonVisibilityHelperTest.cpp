#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ButtonVisibilityHelper.h"
#include "player/PlayerSceneResets.h"

using namespace kh;

namespace {

using BVH = ButtonVisibilityHelper;

enum class Aim { A, B, Away };

bool AnyHit(const RaycastHit&) { return true; }

// Stands for the interacting component that calls the helper.
struct Caller : Component {
    KH_COMPONENT(Caller)
};

// A camera at eye height in front of two boxes, A straight ahead and B to the right,
// and two hidden buttons with an icon and a caption.
struct Looks : ::testing::Test {
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    Handle<Object> camera, a, b, panel;
    Handle<Button> button1, button2;
    Handle<Text> info;
    Handle<Caller> caller;
    std::shared_ptr<const Sprite> icon = Sprite::Solid("icon", Color::Red());
    bool flag1 = false, flag2 = false;
    std::string clicked;

    void SetUp() override {
        RegisterPlayerSceneResets();
        world.BuildScene("looks", [&](World& w) {
            Object& cam = w.CreateObject("MainCamera");
            cam.SetTag("MainCamera");
            cam.SetPosition({0, 1, 0});
            cam.AddComponent<Camera>();
            caller = &cam.AddComponent<Caller>();
            camera = &cam;
            a = &Box(w, "A", {0, 1, 3});
            b = &Box(w, "B", {3, 1, 3});
            Object& canvas = w.CreateObject("Ui");
            canvas.AddComponent<Canvas>();
            button1 = &MakeButton(w, canvas, "Action1");
            button2 = &MakeButton(w, canvas, "Action2");
            Object& p = w.CreateObject("InfoPanel", &canvas);
            info = &w.CreateObject("InfoText", &p).AddComponent<Text>();
            p.SetActive(false);
            panel = &p;
        });
    }
    static Object& Box(World& w, const char* name, Vec3 at) {
        Object& o = w.CreateObject(name);
        o.SetPosition(at);
        o.AddComponent<BoxCollider>().size = {1, 1, 1};
        return o;
    }
    static Button& MakeButton(World& w, Object& canvas, const char* name) {
        Object& o = w.CreateObject(name, &canvas);
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        w.CreateObject("Caption", &o).AddComponent<Text>();
        o.SetActive(false);
        return button;
    }

    void Look(Aim aim, bool cameraOn = true) {
        float yaw = aim == Aim::A ? 0 : aim == Aim::B ? 45 : 180;
        camera->SetRotation(Quat::Euler(0, yaw, 0));
        camera->SetActive(cameraOn);
        world.Frame(0.02f);
    }
    // The captioned form as an interacting component calls it: a new action every frame.
    void Captioned(Aim aim) {
        const char* name = aim == Aim::A ? "A" : "B";
        BVH::ShowButton(*caller, 5, AnyHit, button1.Get(), flag1, [this, name] { clicked = name; }, "ВЗЯТЬ", icon);
    }
    bool Shown(const Handle<Button>& b) const { return b->GetObject().ActiveSelf(); }
    static const std::string& CaptionOf(const Handle<Button>& b) { return b->Caption()->text; }
};

TEST_F(Looks, TheCaptionedFormFollowsTheLook) {
    struct Step {
        Aim aim;
        bool cameraOn;
        bool shown;
        const char* caption;
        const char* clickRuns;  // empty: no listener
        const char* lastTarget;
    };
    const Step steps[] = {
        {Aim::A, true, true, "ВЗЯТЬ", "A", "A"},
        {Aim::A, true, true, "ВЗЯТЬ", "A", "A"},  // many frames: still one listener
        {Aim::A, true, true, "ВЗЯТЬ", "A", "A"},
        {Aim::B, true, true, "ВЗЯТЬ", "B", "B"},  // straight to another target: reset, shown anew
        {Aim::Away, true, false, "", "", ""},
        {Aim::A, false, false, "", "", ""},  // camera off: a hidden button stays hidden
        {Aim::A, true, true, "ВЗЯТЬ", "A", "A"},
        {Aim::Away, false, true, "ВЗЯТЬ", "A", "A"},  // and a shown one stays shown
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        Look(s.aim, s.cameraOn);
        Captioned(s.aim);
        EXPECT_EQ(Shown(button1), s.shown);
        EXPECT_EQ(flag1, s.shown);
        EXPECT_EQ(CaptionOf(button1), s.caption);
        EXPECT_EQ(button1->Icon()->sprite, s.shown ? icon : nullptr);
        EXPECT_EQ(BVH::lastTarget ? BVH::lastTarget->Name() : "", s.lastTarget);
        EXPECT_EQ(button1->onClick.RuntimeListenerCount(), *s.clickRuns ? 1 : 0);
        clicked.clear();
        button1->onClick.Invoke();
        EXPECT_EQ(clicked, s.clickRuns);
    }
}

TEST_F(Looks, TheBasicFormOnlyShowsAndHides) {
    Object& o = button1->GetObject();
    button1->onClick.AddPersistentListener([this] { clicked = "scene"; });
    button1->Caption()->text = "СЕСТЬ";
    for (Aim aim : {Aim::A, Aim::A, Aim::Away, Aim::B}) {
        Look(aim);
        BVH::ShowButton(5, AnyHit, button1.Get(), flag1);
        EXPECT_EQ(o.ActiveSelf(), aim != Aim::Away);
        EXPECT_EQ(flag1, aim != Aim::Away);
        EXPECT_EQ(CaptionOf(button1), "СЕСТЬ");
        EXPECT_EQ(button1->onClick.ListenerCount(), 1);
        EXPECT_FALSE(BVH::lastTarget);
    }
}

TEST_F(Looks, AFailedConditionAndAShortReachCountAsLookingAway) {
    Look(Aim::A);
    Captioned(Aim::A);
    ASSERT_TRUE(flag1);
    BVH::ShowButton(*caller, 5, [](const RaycastHit& h) { return h.object->Name() == "B"; }, button1.Get(), flag1,
                    [] {}, "ВЗЯТЬ", icon);
    EXPECT_FALSE(flag1);
    Captioned(Aim::A);
    BVH::ShowButton(*caller, 2, AnyHit, button1.Get(), flag1, [] {}, "ВЗЯТЬ", icon);  // A is 2.5 m away
    EXPECT_FALSE(Shown(button1));
}

TEST_F(Looks, TheTwoButtonFormPicksOneAndResetsBothOnANewTarget) {
    auto onB = [](const RaycastHit& h) { return h.object->Name() == "B"; };
    auto show = [&](Button* second) {
        BVH::ShowButton(*caller, 5, AnyHit, onB, button2.Get(), second, flag2, flag1, [this] { clicked = "x"; },
                        "ОТКРЫТЬ", icon);
    };
    Look(Aim::A);  // not B: the second button
    show(button1.Get());
    EXPECT_TRUE(Shown(button1));
    EXPECT_FALSE(Shown(button2));
    Look(Aim::B);  // a new target: both reset, the first button shown
    show(button1.Get());
    EXPECT_FALSE(Shown(button1));
    EXPECT_FALSE(flag1);
    EXPECT_TRUE(Shown(button2));
    EXPECT_EQ(CaptionOf(button2), "ОТКРЫТЬ");
    Look(Aim::Away);
    show(button1.Get());
    EXPECT_FALSE(Shown(button2));
    EXPECT_EQ(button2->onClick.RuntimeListenerCount(), 0);
    EXPECT_FALSE(BVH::lastTarget);

    // The chosen button missing: nothing happens, not even the reset of the other one.
    Look(Aim::B);
    show(button1.Get());
    Look(Aim::A);
    show(nullptr);
    EXPECT_TRUE(Shown(button2));
    EXPECT_EQ(BVH::lastTarget, b.Get());
}

TEST_F(Looks, ThePanelFormShowsTheInfoWithTheButtonAndClearsItOnHide) {
    auto show = [&](const char* text) {
        BVH::ShowButton(*caller, 5, AnyHit, button1.Get(), flag1, [] {}, "КУПИТЬ", icon, panel.Get(), info.Get(),
                        text);
    };
    Look(Aim::A);
    show("Доска, 100 ₽");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(info->text, "Доска, 100 ₽");
    Look(Aim::B);
    show("Брус, 300 ₽");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(info->text, "Брус, 300 ₽");
    Look(Aim::Away);
    show("Брус, 300 ₽");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(info->text, "");
    EXPECT_FALSE(Shown(button1));
}

TEST_F(Looks, TheLastTargetIsWeakAndResetLastTargetShowsAfresh) {
    Look(Aim::A);
    Captioned(Aim::A);
    ASSERT_EQ(BVH::lastTarget, a.Get());

    BVH::ResetLastTarget(flag1);
    EXPECT_FALSE(BVH::lastTarget);
    EXPECT_FALSE(flag1);
    EXPECT_TRUE(Shown(button1));  // the button itself is left alone
    Captioned(Aim::A);            // the next frame resets it and shows it afresh
    EXPECT_TRUE(flag1);
    EXPECT_EQ(BVH::lastTarget, a.Get());
    EXPECT_EQ(button1->onClick.RuntimeListenerCount(), 1);

    world.Destroy(a.Get());
    world.Frame(0.02f);
    EXPECT_FALSE(BVH::lastTarget);
}

TEST_F(Looks, ASceneLoadForgetsTheLastTarget) {
    Object& survivor = world.CreateTemplate("Survivor");  // templates outlive scene loads
    BVH::lastTarget = &survivor;
    world.BuildScene("next", [](World&) {});
    EXPECT_FALSE(BVH::lastTarget);
}

// An interacting component on box A whose action destroys it, as a consumed pickup
// does. The press comes at the start of a frame, so its own Update shows the button
// again in that frame, before the end-of-frame destruction.
struct SelfConsuming : Component {
    KH_COMPONENT(SelfConsuming)
    Handle<Button> button;
    bool isButtonActive = false;
    int* uses = nullptr;
    std::shared_ptr<const Sprite> icon;
    void Update() override {
        BVH::ShowButton(*this, 5, AnyHit, button.Get(), isButtonActive, [this] { Use(); }, "ВЗЯТЬ", icon);
    }
    void Use() {
        ++*uses;
        BVH::ResetButton(button.Get(), isButtonActive);
        GetWorld().Destroy(this);
    }
};

TEST_F(Looks, AnActionThatDestroysItsOwnerIsNeverRunAgainAndTheButtonHides) {
    for (bool pressAgain : {true, false}) {
        SCOPED_TRACE(pressAgain ? "pressed again" : "left alone");
        int uses = 0;
        auto& offer = a->AddComponent<SelfConsuming>();
        offer.button = button1;
        offer.uses = &uses;
        Look(Aim::A);
        ASSERT_TRUE(Shown(button1));
        EXPECT_TRUE(button1->Click());
        Look(Aim::A);  // shown again for the dying component, then it is destroyed
        ASSERT_EQ(uses, 1);
        if (pressAgain) {
            EXPECT_FALSE(button1->Click());  // the owner is gone: nothing runs, the button hides
        } else {
            world.Frame(0.02f);
        }
        EXPECT_EQ(uses, 1);
        EXPECT_FALSE(Shown(button1));
        EXPECT_EQ(button1->onClick.RuntimeListenerCount(), 0);
        BVH::lastTarget.Reset();
    }
}

}  // namespace
