// The village's interface on the screens players have: from 4:3 tablets to 21:9 phones,
// nothing a finger can press overlaps anything else the player reads or presses, and
// every element keeps to the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jobs/LoadIntoCar.h"
#include "jobs/TrashWorkTrigger.h"
#include "jobs/WorkCarTrigger.h"
#include "jobs/WorkChopTrigger.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Font.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "player/MessageManager.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/PanelFitsText.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2340, 1080}, {2960, 1440}};

// Elements that take the same place by design: only one of each group shows at a time.
const std::vector<std::vector<std::string>> kSharedPlaces = {
    {"ActionButton", "PickupButton", "PickupFurnitureButton"},
    // The job givers' volumes never meet.
    {"ChopJobButton", "DeliveryJobButton", "TrashJobButton", "PostJobButton", "MatShopButton"},
};

// The longest texts the message panel shows: the job givers' instructions and the
// longest lines of the shops and the loading.
const std::vector<std::string> kLongestMessages = {
    TrashWorkTrigger::kStartMessage,
    WorkChopTrigger::kStartMessage,
    "108 материалов было куплено за 125000 Руб.\nОни будут доставлены вам бесплатно",
    LoadIntoCar::kLoadedMessage,
};

struct InterfaceLayout : ::testing::TestWithParam<Screen> {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    UiSystem& ui = world.AddSystem<UiSystem>();
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();

    void SetUp() override {
        PreferenceStore::DeleteAll();
        PreferenceStore::SetInt("SlotsCount", 15);  // the fullest grid: 25 slots and the add button
        world.BuildScene("Village", [&](World& w) {
            SceneBuilder b(w);
            BuildVillage(b);
        });
        input.SetScreenSize(GetParam().width, GetParam().height);
        world.Frame(0.02f);
    }
    void TearDown() override { PreferenceStore::DeleteAll(); }

    Object& Named(const char* path) {
        Object* o = world.FindByPath(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    void Show(std::initializer_list<const char*> paths) {
        for (const char* p : paths) Named(p).SetActive(true);
    }
    struct Placed {
        std::string name;
        Rect rect;
    };
    // Shows `text` on the message panel as the game does, and lets the panel fit it.
    void Message(const std::string& text) {
        MessageManager::DisplayStaticMessage(text, 60);
        world.Frame(0.02f);
    }
    void Caption(const char* path, const char* text) { Named(path).GetComponent<Button>()->SetCaption(text); }
    std::vector<Placed> Rects(std::initializer_list<const char*> paths) {
        ui.Layout(world);
        std::vector<Placed> out;
        for (const char* p : paths) {
            Object& o = Named(p);
            EXPECT_TRUE(o.ActiveInHierarchy()) << p;
            out.push_back({p, o.GetComponent<RectTransform>()->LaidOutRect()});
        }
        return out;
    }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The button a path names, or whose caption it names.
std::string Owner(std::string path) {
    if (path.ends_with("/Caption")) path.resize(path.size() - 8);
    return path.substr(path.rfind('/') + 1);
}

bool Shared(const std::string& a, const std::string& b) {
    auto in = [](const std::vector<std::string>& group, const std::string& n) {
        return std::find(group.begin(), group.end(), Owner(n)) != group.end();
    };
    for (const auto& group : kSharedPlaces)
        if (in(group, a) && in(group, b)) return true;
    return false;
}

// A label's lines stay inside its element as the interface draws them (the element is what
// the layout keeps apart; text running out of it would cover its neighbours).
void ExpectTextInside(const World& world, const std::string& name, const Rect& rect) {
    const Object* o = world.FindByPath(name);
    const Text* text = o ? o->GetComponent<Text>() : nullptr;
    if (!text || text->text.empty()) return;
    // Font sizes are in reference units, the laid out rectangles in pixels.
    const float scale = o->GetComponentInParent<Canvas>()->ScaleFactor();
    const float width = rect.Width() / scale, height = rect.Height() / scale;
    const float slack = 1.02f;  // glyphs are drawn at whole pixels
    if (text->wrap)
        EXPECT_LE(PanelFitsText::WrappedHeight(*text, width), height * slack) << name << ": " << text->text;
    else
        EXPECT_LE(Font::Default(text->bold).MeasureWidth(text->text, text->fontSize), width * slack)
            << name << ": " << text->text;
}

void ExpectApartAndSafe(const std::vector<InterfaceLayout::Placed>& placed, const World* world = nullptr) {
    const Rect safe = SafeArea::ScreenRect();
    constexpr float kSlack = 0.01f;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Rect& r = placed[i].rect;
        EXPECT_TRUE(r.min.x >= safe.min.x - kSlack && r.min.y >= safe.min.y - kSlack && r.max.x <= safe.max.x + kSlack &&
                    r.max.y <= safe.max.y + kSlack)
            << placed[i].name << " leaves the safe area";
        if (world) ExpectTextInside(*world, placed[i].name, r);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (Shared(placed[i].name, placed[j].name)) continue;
            EXPECT_FALSE(Overlap(r, placed[j].rect)) << placed[i].name << " overlaps " << placed[j].name;
        }
    }
}

TEST_P(InterfaceLayout, OnFootEverythingShownAtOnceStaysApartInsideTheSafeArea) {
    Show({"ActionButton", "PickupButton", "PickupFurnitureButton", "PutBackButton", "UseButton", "MessagePanel",
          "NoticePanel"});
    ExpectApartAndSafe(Rects({"Joystick", "JumpButton", "ActionButton", "OnFootUi/ActionButton/Caption", "PickupButton",
                              "PickupFurnitureButton", "PutBackButton", "UseButton", "BackpackButton", "MessagePanel",
                              "NoticePanel", "MoneyPanel", "ClockPanel"}));
}

TEST_P(InterfaceLayout, TheOpenBackpackStaysApartInsideTheSafeArea) {
    Show({"BackpackPanel", "InfoPanel"});
    ExpectApartAndSafe(Rects({"BackpackUi/BackpackPanel/Title", "Slots", "HandArea", "TrashArea", "InfoPanel",
                              "CloseBackpackButton"}));
    // Every one of the 25 slots lies inside the grid's rectangle, so the checks above hold for them.
    ui.Layout(world);
    Object& grid = Named("Slots");
    const Rect area = grid.GetComponent<RectTransform>()->LaidOutRect();
    int shown = 0;
    for (int i = 0; i < grid.ChildCount(); ++i) {
        const Object& slot = *grid.GetChild(i);
        if (!slot.ActiveInHierarchy()) continue;
        ++shown;
        const Rect r = slot.GetComponent<RectTransform>()->LaidOutRect();
        EXPECT_TRUE(r.min.x >= area.min.x - 0.01f && r.max.x <= area.max.x + 0.01f && r.min.y >= area.min.y - 0.01f &&
                    r.max.y <= area.max.y + 0.01f)
            << slot.Name();
    }
    EXPECT_EQ(shown, 25);
}

// Everything that can show together on foot at a job giver, with each of the longest
// messages: the hand busy with a tool, the job's offer and its count, the advert offer, the
// materials list, the needs and the map.
TEST_P(InterfaceLayout, AtAJobGiverTheLongestMessagesKeepClearOfEveryControl) {
    ASSERT_TRUE(Font::Default().IsLoaded() && Font::Default(true).IsLoaded());
    Show({"ActionButton", "PutBackButton", "UseButton", "ChopJobButton", "DeliveryJobButton", "TrashJobButton",
          "PostJobButton", "MatShopButton", "RemoveToolButton", "ChopProgress", "AdMoneyButton", "MaterialsListButton"});
    Caption("ChopJobButton", WorkChopTrigger::kStartCaption);
    Caption("DeliveryJobButton", WorkCarTrigger::kStartCaption);
    Caption("ActionButton", "ПОСТАВИТЬ КОЛЕСО");
    Caption("RemoveToolButton", "УБРАТЬ КИСТЬ");
    Named("ChopProgress").GetComponent<Text>()->text = "10/10";
    for (const std::string& message : kLongestMessages) {
        SCOPED_TRACE(message);
        Message(message);
        ExpectApartAndSafe(
            Rects({"Joystick", "JumpButton", "ActionButton", "OnFootUi/ActionButton/Caption", "PutBackButton",
                   "UseButton", "BackpackButton", "MessagePanel", "MoneyPanel", "ClockPanel",
                   "AdMoneyButton", "NeedBars", "MapButton", "SettingsButton", "MaterialsListButton", "ChopJobButton",
                   "OnFootUi/ChopJobButton/Caption", "DeliveryJobButton", "OnFootUi/DeliveryJobButton/Caption", "TrashJobButton",
                   "PostJobButton", "MatShopButton", "OnFootUi/MatShopButton/Caption", "RemoveToolButton",
                   "OnFootUi/RemoveToolButton/Caption", "ChopProgress"}),
            &world);
        ExpectTextInside(world, "MessageText", Rects({"MessageText"})[0].rect);
    }
}

// In the pickup at the sawmill: the pedals, the car's buttons and the delivery offer, with
// the longest messages.
TEST_P(InterfaceLayout, DrivingTheLongestMessagesKeepClearOfEveryControl) {
    for (const char* hidden : {"Joystick", "JumpButton", "BackpackButton", "AimDot"}) Named(hidden).SetActive(false);
    Show({"DrivingHUD", "ExitButton", "DeliveryJobButton", "AdMoneyButton", "EvacuationButton"});
    Caption("DeliveryJobButton", WorkCarTrigger::kStartCaption);
    for (const std::string& message : kLongestMessages) {
        SCOPED_TRACE(message);
        Message(message);
        ExpectApartAndSafe(Rects({"LeftPedal", "RightPedal", "GasPedal", "ReversePedal", "BrakePedal", "SpeedLabel",
                                  "CameraButton", "ExitButton", "MessagePanel", "MoneyPanel", "ClockPanel",
                                  "AdMoneyButton", "NeedBars", "MapButton", "SettingsButton", "EvacuationButton",
                                  "DeliveryJobButton", "OnFootUi/DeliveryJobButton/Caption"}),
                           &world);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
