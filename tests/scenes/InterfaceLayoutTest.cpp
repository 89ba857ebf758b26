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
#include "quests/RaceQuest.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/PanelFitsText.h"
#include "scenes/village/VillageData.h"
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

// The longest texts of the strips under the messages: an info point's and the post round's.
constexpr const char* kPlaceInfoLongest = "Свалка. Мешки из машины выкидывайте в контейнер.";
constexpr const char* kPostLongest = "У вас не осталось писем, вернитесь на почту за оплатой (2000 руб.)";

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
void ExpectTextInside(const Object* o, const std::string& name, const Rect& rect) {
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

void ExpectTextInside(const World& world, const std::string& name, const Rect& rect) {
    ExpectTextInside(world.FindByPath(name), name, rect);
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

// What the on-foot interface shows whatever the player does, for the panels below to keep clear of.
#define KH_ON_FOOT_CONTROLS                                                                      \
    "Joystick", "JumpButton", "ActionButton", "OnFootUi/ActionButton/Caption", "BackpackButton", \
        "MessagePanel", "MoneyPanel", "ClockPanel", "AdMoneyButton", "NeedBars", "MapButton",    \
        "SettingsButton", "MaterialsListButton"

// The notice board read: its one-line message over its info panel at its longest.
TEST_P(InterfaceLayout, TheNoticeBoardsPanelKeepsClearOfItsMessageAndEveryControl) {
    ASSERT_TRUE(Font::Default().IsLoaded() && Font::Default(true).IsLoaded());
    Show({"ActionButton", "MaterialsListButton", "AdMoneyButton", "NoticePanel"});
    Named("NoticeText").GetComponent<Text>()->text = village::kNoticeBoardInfo;
    Message(village::kNoticeBoardMessage);
    ExpectApartAndSafe(Rects({KH_ON_FOOT_CONTROLS, "NoticePanel"}), &world);
    ExpectTextInside(world, "NoticeText", Rects({"NoticeText"})[0].rect);
}

// Talking to a villager: the longest line with three answers (more than any villager
// offers at once), beside the needs and the map, clear of the thumbs' controls.
TEST_P(InterfaceLayout, TheDialoguePanelHoldsItsAnswersClearOfEveryControl) {
    ASSERT_TRUE(Font::Default().IsLoaded() && Font::Default(true).IsLoaded());
    // The post round, an info point and a tool in hand can all be on at once with a villager
    // (a placed lamp's pickup button cannot: nobody talks in the player's house).
    Show({"ActionButton", "MaterialsListButton", "AdMoneyButton", "RemoveToolButton", "PostJobButton",
          "PostInfoPanel", "PlaceInfoPanel", "DialogPanel"});
    Caption("RemoveToolButton", "УБРАТЬ КИСТЬ");
    Named("NpcText").GetComponent<Text>()->text =
        "Привет, сосед! Забор между нашими участками развалился. Поставишь новый? Секции я сложила у забора.";
    Object& answers = Named("AnswersPanel");
    Object* answer = world.FindTemplate("AnswerButton");
    ASSERT_TRUE(answer);
    for (const char* caption :
         {"Заплатить 3000 за новую попытку.", "Колесо поставил. Давай ключи.", "Пока."}) {
        Object& copy = world.Instantiate(*answer, &answers);
        copy.SetActive(true);
        copy.GetComponentInChildren<Text>(true)->text = caption;
    }
    Named("PostInfoText").GetComponent<Text>()->text = kPostLongest;
    Named("PlaceInfoText").GetComponent<Text>()->text = kPlaceInfoLongest;
    Message(RaceQuest::kStartHint);  // the longest message a conversation brings on
    ExpectApartAndSafe(Rects({KH_ON_FOOT_CONTROLS, "RemoveToolButton", "OnFootUi/RemoveToolButton/Caption",
                              "PostJobButton", "PostInfoPanel", "PlaceInfoPanel", "DialogPanel"}),
                       &world);
    ExpectTextInside(world, "NpcText", Rects({"NpcText"})[0].rect);
    ui.Layout(world);
    const Rect panel = Named("DialogPanel").GetComponent<RectTransform>()->LaidOutRect();
    const Rect line = Named("NpcText").GetComponent<RectTransform>()->LaidOutRect();
    std::vector<Placed> placed{{"NpcText", line}};
    for (int i = 0; i < answers.ChildCount(); ++i) {
        const Rect r = answers.GetChild(i)->GetComponent<RectTransform>()->LaidOutRect();
        EXPECT_TRUE(r.min.x >= panel.min.x && r.max.x <= panel.max.x && r.min.y >= panel.min.y &&
                    r.max.y <= panel.max.y)
            << "answer " << i << " leaves the panel";
        placed.push_back({"answer " + std::to_string(i), r});
        const Object* caption = answers.GetChild(i)->GetChild(0);
        ExpectTextInside(caption, "answer " + std::to_string(i),
                         caption->GetComponent<RectTransform>()->LaidOutRect());
    }
    ExpectApartAndSafe(placed);
}

// An info point's panel and the post round's progress, together under the longest messages.
TEST_P(InterfaceLayout, TheInfoPointAndPostPanelsKeepClearOfTheLongestMessages) {
    ASSERT_TRUE(Font::Default().IsLoaded() && Font::Default(true).IsLoaded());
    Show({"ActionButton", "MaterialsListButton", "AdMoneyButton", "PostJobButton"});
    Show({"PlaceInfoPanel", "PostInfoPanel"});
    Named("PlaceInfoText").GetComponent<Text>()->text = kPlaceInfoLongest;
    Named("PostInfoText").GetComponent<Text>()->text = kPostLongest;
    for (const std::string& message : kLongestMessages) {
        SCOPED_TRACE(message);
        Message(message);
        ExpectApartAndSafe(Rects({KH_ON_FOOT_CONTROLS, "PostJobButton", "OnFootUi/PostJobButton/Caption",
                                  "PlaceInfoPanel", "PostInfoPanel"}),
                           &world);
        for (const char* text : {"PlaceInfoText", "PostInfoText"})
            ExpectTextInside(world, text, Rects({text})[0].rect);
    }
}

// A shop's list open at its counter, with the purchase's message: clear of the thumbs'
// controls and the left column, its longest row inside it.
TEST_P(InterfaceLayout, AnOpenShopListKeepsClearOfEveryControl) {
    ASSERT_TRUE(Font::Default().IsLoaded() && Font::Default(true).IsLoaded());
    Show({"ActionButton", "MaterialsListButton", "AdMoneyButton", "ShopPanel", "CloseShopButton", "OpenShopButton"});
    Object* row = world.FindTemplate("ShopGoodsButtonTemplate");
    ASSERT_TRUE(row);
    Object& copy = world.Instantiate(*row, &Named("ShopPanel"));
    copy.SetActive(true);
    Text* label = copy.GetComponentInChildren<Text>(true);
    label->text = "Семенной картофель - цена за шт. 40";
    Message("3 предметов было куплено за 180 Руб.");
    ExpectApartAndSafe(Rects({KH_ON_FOOT_CONTROLS, "ShopList", "CloseShopButton", "OpenShopButton"}), &world);
    ui.Layout(world);
    const Rect list = Named("ShopList").GetComponent<RectTransform>()->LaidOutRect();
    const Rect r = label->GetObject().GetComponent<RectTransform>()->LaidOutRect();
    EXPECT_TRUE(r.min.x >= list.min.x && r.max.x <= list.max.x) << "the row's label leaves the list";
    ExpectTextInside(&label->GetObject(), label->text, r);
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
