/*
 * Feeds raw pointer and key events into an InputSystem and checks what a frame then reports.
 * Events are queued as they arrive and turned into touches and key states when the world runs a
 * frame, so each test queues first, calls Frame and reads afterwards. When a press and its release
 * arrive together, the release is held over to the next frame, so that both can be seen. The tests
 * also cover the static Input front, the keyboard joystick and key names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

using namespace kh;

namespace {

// One frame's touches written compactly: "id:Phase@x,y" joined by spaces.
std::string Describe(const std::vector<Touch>& touches) {
    // Indexed by the numeric value of the phase, so the order here must match the enum.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string s;
    for (const Touch& t : touches) {
        if (!s.empty()) s += ' ';
        // Positions are cut to whole numbers, so cases should use whole coordinates; 1.9 would
        // print as 1.
        s += std::to_string(t.fingerId) + ":" + names[int(t.phase)] + "@" + std::to_string(int(t.position.x)) + "," +
             std::to_string(int(t.position.y));
    }
    return s;
}

struct InputFixture : ::testing::Test {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();

    // Runs a frame and describes the touches it leaves. Events have to be queued before the call
    // to count in it.
    std::string Frame() {
        world.Frame(0.016f);
        return Describe(input.Touches());
    }
};

// One scripted run: feed[i] is applied just before frame i, and expected[i] is compared just after
// it, so both lists need the same length. An empty string stands for a frame without touches.
struct PhaseCase {
    const char* name;
    // Events fed before each frame; the touches expected in that frame.
    std::vector<std::function<void(InputSystem&)>> feed;
    std::vector<std::string> expected;
};

TEST_F(InputFixture, TouchPhasesAreSynthesisedFromQueuedEvents) {
    // These helpers build the events for the table. They capture by value because the returned
    // functions run long after the arguments are gone.
    auto down = [](int id, float x, float y) { return [=](InputSystem& s) { s.PointerDown(id, {x, y}); }; };
    auto move = [](int id, float x, float y) { return [=](InputSystem& s) { s.PointerMove(id, {x, y}); }; };
    auto up = [](int id, float x, float y) { return [=](InputSystem& s) { s.PointerUp(id, {x, y}); }; };
    // Applies two feeds in order before the same frame; nesting it gives longer bursts, as in the
    // two-tap case.
    auto both = [](auto a, auto b) { return [=](InputSystem& s) { a(s); b(s); }; };
    auto none = [](InputSystem&) {};

    const std::vector<PhaseCase> cases = {
        {"press and release within one frame", {both(down(0, 10, 20), up(0, 10, 20)), none, none},
         {"0:Began@10,20", "0:Ended@10,20", ""}},
        {"drag across frames", {down(0, 10, 10), move(0, 30, 10), none, up(0, 40, 10), none},
         {"0:Began@10,10", "0:Moved@30,10", "0:Stationary@30,10", "0:Ended@40,10", ""}},
        {"a move in the down frame waits for the next", {both(down(0, 5, 5), move(0, 9, 9)), none},
         {"0:Began@5,5", "0:Moved@9,9"}},
        {"several moves in one frame: the last wins",
         {down(0, 0, 0), both(move(0, 1, 1), move(0, 7, 3)), none},
         {"0:Began@0,0", "0:Moved@7,3", "0:Stationary@7,3"}},
        {"moving back to the same spot is stationary", {down(0, 4, 4), both(move(0, 8, 8), move(0, 4, 4))},
         {"0:Began@4,4", "0:Stationary@4,4"}},
        {"two taps of one finger in one frame are not merged",
         {both(both(down(1, 1, 1), up(1, 1, 1)), both(down(1, 2, 2), up(1, 2, 2))), none, none, none, none},
         {"1:Began@1,1", "1:Ended@1,1", "1:Began@2,2", "1:Ended@2,2", ""}},
        {"fingers keep the order they went down in; one lifting leaves the other",
         {down(3, 100, 0), down(1, 200, 0), up(3, 100, 0), none},
         {"3:Began@100,0", "3:Stationary@100,0 1:Began@200,0", "3:Ended@100,0 1:Stationary@200,0",
          "1:Stationary@200,0"}},
        {"one finger waiting does not hold back another",
         {both(down(0, 1, 1), down(1, 5, 5)), both(up(0, 1, 1), up(1, 5, 5)), none},
         {"0:Began@1,1 1:Began@5,5", "0:Ended@1,1 1:Ended@5,5", ""}},
        {"moves and ups of a finger that is not down are ignored", {both(move(0, 3, 3), up(0, 3, 3)), none},
         {"", ""}},
        {"a cancelled finger reports Canceled once",
         {down(0, 6, 6), [](InputSystem& s) { s.PointerCancel(0); }, none}, {"0:Began@6,6", "0:Canceled@6,6", ""}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and input system, so a finger left down by one case cannot
        // show up in the next. The fixture's system is not used here.
        World w;
        auto& in = w.AddSystem<InputSystem>();
        // Stops the test on a length mismatch, since the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(c.feed.size(), c.expected.size());
        for (size_t f = 0; f < c.feed.size(); ++f) {
            c.feed[f](in);
            w.Frame(0.016f);
            EXPECT_EQ(Describe(in.Touches()), c.expected[f]) << "frame " << f;
        }
        // Everything fed must have been used up by the last frame, including events that were
        // ignored. A case therefore needs enough `none` frames at its end for held-over events to
        // drain.
        EXPECT_EQ(in.PendingEventCount(), 0u);
    }
}

TEST_F(InputFixture, DeltaIsTheMoveSinceThePreviousFrame) {
    input.PointerDown(0, {100, 100});
    Frame();
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vec2{0, 0}));
    input.PointerMove(0, {110, 95});
    Frame();
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vec2{10, -5}));
    // A release at a new spot still carries a delta: 112 - 110 = 2 on x, although the phase is no
    // longer a move.
    input.PointerUp(0, {112, 95});
    Frame();
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vec2{2, 0}));
}

TEST_F(InputFixture, StaticInputReadsTheCurrentWorldsSystem) {
    input.SetScreenSize(1280, 720);
    input.PointerDown(4, {50, 60});
    Frame();
    EXPECT_EQ(Input::ScreenWidth(), 1280);
    EXPECT_EQ(Input::ScreenHeight(), 720);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputFixture, KeyPressedAndReleasedWithinAFrameStillReadsDownThenUp) {
    // Both events arrive before one frame. The first frame reads the key as newly down and held,
    // the second as released, and the third shows that the release lasts a single frame.
    input.KeyDown(Key::E);
    input.KeyUp(Key::E);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::E));
    EXPECT_TRUE(input.GetKey(Key::E));
    EXPECT_FALSE(input.GetKeyUp(Key::E));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::E));
    EXPECT_FALSE(input.GetKey(Key::E));
    EXPECT_TRUE(input.GetKeyUp(Key::E));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::E));

    input.KeyDown(Key::Space);
    Frame();
    input.KeyDown(Key::Space);  // auto-repeat of a held key is not a new press
    Frame();
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
}

TEST_F(InputFixture, KeyboardJoystickFromWasdAndArrows) {
    struct Case {
        std::vector<Key> held;
        Vec2 expected;
    };
    // One over the square root of two: a diagonal is scaled to length 1, so it is no faster than a
    // straight direction.
    const float d = 0.70710678f;
    // Besides single keys, the table covers opposite keys cancelling out (A with D) and two keys
    // for the same direction counting once (W with Up gives 1, not 2).
    const std::vector<Case> cases = {
        {{}, {0, 0}},          {{Key::W}, {0, 1}},         {{Key::Down}, {0, -1}},
        {{Key::A}, {-1, 0}},   {{Key::Right}, {1, 0}},     {{Key::W, Key::D}, {d, d}},
        {{Key::A, Key::D}, {0, 0}}, {{Key::Left, Key::S}, {-d, -d}}, {{Key::W, Key::Up}, {0, 1}},
    };
    for (const Case& c : cases) {
        World w;
        auto& in = w.AddSystem<InputSystem>();
        for (Key k : c.held) in.KeyDown(k);
        w.Frame(0.016f);
        Vec2 got = in.KeyboardJoystick();
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    }
}

TEST_F(InputFixture, ReleaseAllCancelsFingersAndLiftsKeys) {
    input.PointerDown(0, {1, 1});
    input.KeyDown(Key::W);
    Frame();
    // Finger 0 has already been reported, but this press has not. ReleaseAll must keep it and
    // queue the cancel behind it, so finger 2 begins in the next frame and is cancelled in the one
    // after.
    input.PointerDown(2, {5, 5});  // still queued
    input.ReleaseAll();
    EXPECT_EQ(Frame(), "0:Canceled@1,1 2:Began@5,5");
    EXPECT_EQ(Frame(), "2:Canceled@5,5");
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputFixture, PollingTwiceInAFrameDoesNotAdvanceTouches) {
    input.PointerDown(0, {1, 1});
    // The release is left waiting for the next frame. If a second poll in the same frame advanced
    // the queue, the touch would already read Ended.
    input.PointerUp(0, {1, 1});
    Frame();
    input.Poll(world);  // e.g. UiSystem polled first
    EXPECT_EQ(Describe(input.Touches()), "0:Began@1,1");
}

TEST(KeyNames, RoundTripAndCaseInsensitive) {
    // Requires a distinct, parsable name for every key value from 0 up to kKeyCount, so a new key
    // needs a name as well.
    for (int i = 0; i < kKeyCount; ++i) EXPECT_EQ(KeyFromName(KeyName(Key(i))), Key(i));
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
    // An unknown name gives an empty optional rather than some default key.
    EXPECT_FALSE(KeyFromName("F13").has_value());
}

}  // namespace
