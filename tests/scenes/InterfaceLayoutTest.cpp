// The village's interface on the screens players have: from 4:3 tablets to 21:9 phones,
// nothing a finger can press overlaps anything else the player reads or presses, and
// every element keeps to the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/VillageScene.h"

using namespace kh;

namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2340, 1080}, {2960, 1440}};

// Elements that take the same place by design: only one of them shows at a time.
const std::vector<std::string> kSharedPlace = {"ActionButton", "PickupButton", "PickupFurnitureButton"};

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
    std::vector<Placed> Rects(std::initializer_list<const char*> paths) {
        ui.Layout(world);
        std::vector<Placed> out;
        for (const char* p : paths) {
            Object& o = Named(p);
            EXPECT_TRUE(o.ActiveInHierarchy()) << p;
            out.push_back({o.Name(), o.GetComponent<RectTransform>()->LaidOutRect()});
        }
        return out;
    }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Shared(const std::string& a, const std::string& b) {
    auto in = [](const std::string& n) { return std::find(kSharedPlace.begin(), kSharedPlace.end(), n) != kSharedPlace.end(); };
    return in(a) && in(b);
}

void ExpectApartAndSafe(const std::vector<InterfaceLayout::Placed>& placed) {
    const Rect safe = SafeArea::ScreenRect();
    constexpr float kSlack = 0.01f;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Rect& r = placed[i].rect;
        EXPECT_TRUE(r.min.x >= safe.min.x - kSlack && r.min.y >= safe.min.y - kSlack && r.max.x <= safe.max.x + kSlack &&
                    r.max.y <= safe.max.y + kSlack)
            << placed[i].name << " leaves the safe area";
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

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
