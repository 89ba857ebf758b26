/*
 * Presses are followed from queued finger and key events to the pointer-down, pointer-up and click
 * callbacks of buttons. Each scene records the callbacks as strings in order, so a missing, extra
 * or misplaced call shows up in one comparison. Events are queued on the input system and
 * delivered by the following frames, which is why Frame() separates steps that must be seen apart.
 * Scrolling, covered buttons and keys bound to a button's role go through the same route.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollView.h"

using namespace kh;
using kh::test::UiFixture;

namespace {

struct Presses : UiFixture {
    std::vector<std::string> log;
    // The listeners keep the name as a pointer, so pass a string literal or something else that
    // outlives the button. They also refer to the PointerEvents component they are attached to, to
    // log which finger pressed it.
    Button& Logged(const char* name, float x, float y) {
        Button& b = ButtonAt(name, x, y);
        b.onClick.AddListener([this, name] { log.push_back(std::string(name) + ":click"); });
        auto& pe = b.GetObject().AddComponent<PointerEvents>();
        pe.onPointerDown.AddListener([this, name, &pe] { log.push_back(std::string(name) + ":down" + std::to_string(pe.LastFingerId())); });
        pe.onPointerUp.AddListener([this, name, &pe] { log.push_back(std::string(name) + ":up" + std::to_string(pe.LastFingerId())); });
        return b;
    }
};

TEST_F(Presses, FingerDownAndUpOnTheSameButtonClicksAfterPointerUp) {
    Logged("A", 0, 0);
    input.PointerDown(3, {50, 50});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down3"}));
    // Lifted at a different point that is still on the button: a small slide does not spoil the
    // click.
    input.PointerUp(3, {60, 40});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down3", "A:up3", "A:click"}));
}

TEST_F(Presses, UpAlwaysFollowsDownButOnlyAPressThatEndsOnItsButtonClicks) {
    struct Case {
        const char* name;
        Vec2 upAt;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"slid off onto empty screen", {900, 900}, {"A:down0", "A:up0"}},
        {"slid onto another button", {350, 50}, {"A:down0", "A:up0"}},
        {"slid off and back", {150, 50}, {"A:down0", "A:up0", "A:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto& in = w.AddSystem<InputSystem>();
        w.AddSystem<UiSystem>();
        Object& cv = UiBuilder::CreateCanvas(w, "Canvas").GetObject();
        // The log belongs to the fixture while the world is new for each case, so the previous
        // case's entries have to be cleared by hand.
        log.clear();
        for (auto [name, x] : {std::pair{"A", 0.0f}, std::pair{"B", 300.0f}}) {
            Image& i = UiBuilder::CreateImage(cv, name, Color::White());
            i.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {x, 0}, {200, 100}, {0, 0});
            auto& b = i.GetObject().AddComponent<Button>();
            // Copied into a string because a structured binding cannot be captured by a lambda
            // before C++20.
            std::string n = name;
            b.onClick.AddListener([this, n] { log.push_back(n + ":click"); });
            auto& pe = i.GetObject().AddComponent<PointerEvents>();
            pe.onPointerDown.AddListener([this, n] { log.push_back(n + ":down0"); });
            pe.onPointerUp.AddListener([this, n] { log.push_back(n + ":up0"); });
        }
        in.PointerDown(0, {50, 50});
        w.Frame(0.016f);
        // The finger leaves the button in all cases, so the one that comes back proves that the
        // click depends on where the finger lifts and not on the path.
        in.PointerMove(0, {900, 900});
        w.Frame(0.016f);
        in.PointerUp(0, c.upAt);
        w.Frame(0.016f);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(Presses, CoveredHiddenOrNonInteractableButtonsDoNotClick) {
    Button& a = Logged("A", 0, 0);
    // The cover has no button of its own, yet it is the topmost hit and therefore swallows the
    // tap.
    Box("Cover", 0, 0, 100, 100);  // on top of A's left half
    Tap({50, 50});
    EXPECT_TRUE(log.empty());
    Tap({150, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down0", "A:up0", "A:click"}));

    log.clear();
    a.interactable = false;
    Tap({150, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down0", "A:up0"}));  // pressed, but no click

    log.clear();
    a.interactable = true;
    // Hiding the canvas stops even the down and up callbacks, whereas a button that is not
    // interactable still reports them.
    canvas.drawn = false;
    Tap({150, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(Presses, ACaptionOrIconChildPressesItsButton) {
    Button& a = Logged("A", 0, 0);
    Box("Icon", 10, 10, 50, 50, &a.GetObject());
    UiBuilder::CreateText(a.GetObject(), "Caption", "ПОДБОР");
    // The topmost object here is the icon, which has no button, so the press has to be passed up
    // to its parent.
    Tap({20, 20});
    EXPECT_EQ(log.back(), "A:click");
}

TEST_F(Presses, RawTouchesAreNotConsumedByTheInterface) {
    Logged("A", 0, 0);
    input.PointerDown(0, {50, 50});
    // This finger lands on empty screen and so adds nothing to the log.
    input.PointerDown(1, {1500, 500});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);  // the look finger and the finger on the button both visible
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"A:down0"}));
}

TEST_F(Presses, TwoFingersOnTwoButtonsEachClickTheirOwn) {
    Logged("A", 0, 0);
    Logged("B", 300, 0);
    input.PointerDown(0, {50, 50});
    input.PointerDown(1, {350, 50});
    Frame();
    // Lifted in the opposite order to the presses, so each finger has to remember its own button.
    input.PointerUp(1, {350, 50});
    Frame();
    input.PointerUp(0, {50, 50});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down0", "B:down1", "B:up1", "B:click", "A:up0", "A:click"}));
}

TEST_F(Presses, CancelledFingerLiftsWithoutAClick) {
    Logged("A", 0, 0);
    input.PointerDown(0, {50, 50});
    Frame();
    // The finger is still over the button, so the missing click is due to the cancel and not to
    // its position.
    input.PointerCancel(0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down0", "A:up0"}));
}

TEST_F(Presses, DraggingAListScrollsInsteadOfClicking) {
    Image& holder = Box("Holder", 0, 0, 400, 300);
    ScrollView& scroll = UiBuilder::CreateScrollView(holder.GetObject(), "Scroll");
    std::vector<std::string> clicks;
    for (int i = 0; i < 6; ++i) {
        Button& row = ButtonAt("Row" + std::to_string(i), 0, 0, 0, 100, &scroll.content->GetObject());
        row.onClick.AddListener([&clicks, i] { clicks.push_back("Row" + std::to_string(i)); });
    }
    input.PointerDown(0, {100, 250});
    Frame();
    input.PointerMove(0, {100, 300});  // 50 px up: past the threshold
    Frame();
    input.PointerMove(0, {100, 400});
    Frame();
    input.PointerUp(0, {100, 400});
    Frame();
    EXPECT_TRUE(clicks.empty());
    // The finger rose from 250 to 400, and the content moved the full 150: the distance spent
    // reaching the threshold is not lost.
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.y, 150);
    Tap({100, 260});  // a tap without moving still clicks; row 1 now spans 250..350
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row1"}));
}

TEST_F(Presses, DesktopKeysPressTheVisibleButtonOfTheirRole) {
    Button& action = Logged("Action", 0, 0);
    action.role = "action";
    Button& closeBack = Logged("CloseBack", 300, 0);
    closeBack.role = "close";
    Button& closeFront = Logged("CloseFront", 600, 0);
    closeFront.role = "close";

    input.KeyDown(Key::E);
    Frame();
    // The key goes through the same callbacks as a finger, with the id 1008 in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"Action:down1008"}));  // held while the key is
    input.KeyUp(Key::E);
    Frame();
    EXPECT_EQ(log.back(), "Action:click");

    log.clear();
    // Both events are queued before any frame runs, so a key tapped within one frame must still
    // give a full press and click.
    input.KeyDown(Key::Escape);
    input.KeyUp(Key::Escape);
    Frame(2);
    // The two close buttons do not overlap; the later sibling counts as the topmost.
    EXPECT_EQ(log.back(), "CloseFront:click");  // the topmost of that role

    log.clear();
    action.GetObject().SetActive(false);
    // Spans the whole of CloseBack, which is the last close button left once CloseFront is hidden.
    Box("Cover", 300, 0, 200, 100);
    closeFront.GetObject().SetActive(false);
    for (Key k : {Key::E, Key::Escape}) {
        input.KeyDown(k);
        input.KeyUp(k);
    }
    Frame(3);
    EXPECT_TRUE(log.empty());  // the action button is hidden, the close button covered
    EXPECT_EQ(Input::TouchCount(), 0);  // key presses are not touches
}

TEST_F(Presses, UiSystemFindsItsTouchesWhateverOrderTheSystemsWereAdded) {
    World w;
    // The interface system is added before the input system, the reverse of the other worlds built
    // in these tests.
    auto& ui = w.AddSystem<UiSystem>();
    auto& in = w.AddSystem<InputSystem>();
    Object& cv = UiBuilder::CreateCanvas(w, "Canvas").GetObject();
    Button& b = UiBuilder::CreateButton(cv, "B", "ok");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    // Needed before asking for the centre, since no frame has laid out this world yet.
    ui.Layout(w);
    Vec2 c = UiSystem::ScreenCenter(b);
    in.PointerDown(0, c);
    in.PointerUp(0, c);
    // Down and up were queued together, and two frames are allowed for them. The count of exactly
    // 1 also rules out a repeated click.
    w.Frame(0.016f);
    w.Frame(0.016f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
