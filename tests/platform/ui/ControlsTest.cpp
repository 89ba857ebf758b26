/*
 * Sliders, toggles and joysticks are driven through their setters and through simulated fingers
 * and keys, and what they end up holding is compared with what their listeners heard. Most
 * controls sit on the fixture's canvas. Input calls are followed by Frame(), and the state is read
 * after that frame. The joystick's axis arithmetic is also tried alone, through a static function
 * that needs no world.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasCover.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace kh;
using kh::test::UiFixture;

namespace {

using Controls = UiFixture;

TEST_F(Controls, SliderReclampsOnEverySetterInAnyOrder) {
    struct Step {
        char what;  // v value, n min, x max, w whole numbers
        float arg;
    };
    // notified lists each value the listener heard, in order, including those caused by moving a
    // bound and not just by SetValue.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float value;
        std::vector<float> notified;
    };
    // With crossed bounds the result depends on the setter, as in a clamp that tests min first.
    // With min 6, max 2 and value 6, the value is not below 6 but is above 2, so it becomes 2.
    // Setting 3 afterwards is below 6, so it becomes 6.
    const std::vector<Case> cases = {
        // Shops: the quantity slider is reset to 1, then bounded to [1, stock].
        {"value, min, max", {{'v', 1}, {'n', 1}, {'x', 12}}, 1, {1}},
        {"value above the default max is clamped", {{'v', 5}}, 1, {1}},
        {"max then value", {{'x', 20}, {'v', 7}}, 7, {7}},
        {"lowering max pulls the value down", {{'x', 10}, {'v', 8}, {'x', 3}}, 3, {8, 3}},
        {"raising min pushes the value up", {{'x', 10}, {'n', 4}}, 4, {4}},
        {"max below min: the value ends at max", {{'x', 10}, {'v', 5}, {'n', 6}, {'x', 2}}, 2, {5, 6, 2}},
        {"max below min: a value set below min ends at min", {{'n', 6}, {'x', 2}, {'v', 3}}, 6, {6, 2, 6}},
        {"whole numbers round", {{'x', 10}, {'w', 1}, {'v', 3.4f}, {'v', 3.6f}}, 4, {3, 4}},
        {"turning whole numbers on rounds the current value", {{'x', 10}, {'v', 2.7f}, {'w', 1}}, 3, {2.7f, 3}},
        {"same value again notifies nobody", {{'x', 10}, {'v', 5}, {'v', 5}}, 5, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new slider for each case starts from the default range, which some cases rely on: 5 is
        // cut to 1 because max has not been raised.
        Object& o = world.CreateObject("S");
        auto& s = o.AddComponent<Slider>();
        std::vector<float> seen;
        s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
        for (const Step& st : c.steps) {
            switch (st.what) {
                case 'v': s.SetValue(st.arg); break;
                case 'n': s.SetMinValue(st.arg); break;
                case 'x': s.SetMaxValue(st.arg); break;
                case 'w': s.SetWholeNumbers(st.arg != 0); break;
            }
        }
        EXPECT_FLOAT_EQ(s.Value(), c.value);
        // ASSERT rather than EXPECT, because the loop below indexes notified by the length of seen
        // and would read past its end if too many values arrived.
        ASSERT_EQ(seen.size(), c.notified.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], c.notified[i]);
    }
}

TEST_F(Controls, SliderWithoutNotifyAndRemoveAll) {
    Object& o = world.CreateObject("S");
    auto& s = o.AddComponent<Slider>();
    int calls = 0;
    s.onValueChanged.AddListener([&](float) { ++calls; });
    // Raised first, or the 4 below would be clamped to the default max of 1. The value itself
    // stays put, so this call notifies nobody.
    s.SetMaxValue(10);
    s.SetValueWithoutNotify(4);
    EXPECT_FLOAT_EQ(s.Value(), 4);
    EXPECT_EQ(calls, 0);
    s.onValueChanged.RemoveAllListeners();
    s.SetValue(6);
    EXPECT_EQ(calls, 0);
}

TEST_F(Controls, DraggingASliderFollowsTheFingerAndNotifies) {
    Slider& s = UiBuilder::CreateSlider(canvas.GetObject(), "Quantity", 1, 11, true);
    s.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {1000, 40}, {0, 0});
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The track spans x 100 to 1100, so 600 is half way: 1 + 0.5 * (11 - 1) = 6.
    input.PointerDown(0, {600, 120});  // the middle: 6
    Frame();
    input.PointerMove(0, {5000, 120});  // far past the end: clamped
    Frame();
    input.PointerUp(0, {5000, 120});
    Frame();
    // Two entries for three input events: lifting the finger where the value is already 11 adds no
    // notification.
    EXPECT_EQ(seen, (std::vector<float>{6, 11}));
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 1);
}

TEST_F(Controls, ToggleNotifiesOnlyListenersPresentWhenItChanges) {
    Toggle& t = UiBuilder::CreateToggle(canvas.GetObject(), "Grass", false);
    std::vector<bool> seen;
    t.SetIsOn(true);  // before any listener: nobody to tell
    t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    t.SetIsOn(true);  // unchanged
    t.SetIsOn(false);
    // The state still moves to on, so the tap further down switches it off and logs the second
    // false.
    t.SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    EXPECT_TRUE(t.graphic->Enabled());  // the check mark follows the state
    // No frame has run yet, so the toggle is laid out before its centre is used as the tap point.
    ui.Layout(world);
    Tap(UiSystem::ScreenCenter(t));
    EXPECT_FALSE(t.IsOn());
    EXPECT_FALSE(t.graphic->Enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

// The offset from the centre is divided by the distance to the rim, then shortened to length 1 if
// longer. (230, 160) is off by (30, -40), giving (0.3, -0.4); (400, 400) gives (2, 2), which
// shrinks to about 0.707 on both axes.
TEST(JoystickAxes, CentreRimAndBeyond) {
    struct Case {
        const char* name;
        Vec2 point;
        Vec2 expected;
    };
    const float d = 0.70710678f;
    const std::vector<Case> cases = {
        {"centre", {200, 200}, {0, 0}},
        {"half way right", {250, 200}, {0.5f, 0}},
        {"rim up", {200, 300}, {0, 1}},
        {"rim left", {100, 200}, {-1, 0}},
        {"beyond the rim keeps the direction at length 1", {600, 200}, {1, 0}},
        {"diagonal beyond", {400, 400}, {d, d}},
        {"diagonal inside is analog", {230, 160}, {0.3f, -0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 a = Joystick::AxesAt(c.point, {200, 200}, {100, 100}, 1);
        EXPECT_NEAR(a.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(a.y, c.expected.y, 1e-5f);
    }
}

TEST_F(Controls, JoystickCapturesItsFingerAndTheKeyboardDrivesItOtherwise) {
    Joystick& j = UiBuilder::CreateJoystick(canvas.GetObject(), "Joystick", 300);
    j.GetObject().GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {300, 300}, {0, 0});  // centre (250, 250)
    input.PointerDown(2, {250, 250});
    Frame();
    EXPECT_TRUE(j.IsHeld());
    EXPECT_EQ(j.Axes(), (Vec2{0, 0}));
    input.PointerMove(2, {1250, 250});  // slides far out of the pad: still captured
    Frame();
    EXPECT_NEAR(j.Horizontal(), 1, 1e-5f);
    EXPECT_NEAR(j.Vertical(), 0, 1e-5f);
    // 75 below the centre of a pad with a half size of 150 gives -0.5.
    input.PointerMove(2, {250, 175});
    Frame();
    EXPECT_NEAR(j.Vertical(), -0.5f, 1e-5f);
    EXPECT_NEAR(j.handle->anchoredPosition.y, -75, 1e-3f);  // the knob shows it
    input.PointerUp(2, {250, 175});
    Frame();
    EXPECT_FALSE(j.IsHeld());
    EXPECT_EQ(j.Axes(), (Vec2{0, 0}));

    input.KeyDown(Key::W);
    Frame();
    EXPECT_EQ(j.Axes(), (Vec2{0, 1}));

    // A panel covering the canvas hides the pad, and a pad nobody sees walks nobody.
    Object& panel = UiBuilder::CreateImage(world.CreateObject("Other").AddComponent<Canvas>().GetObject(), "Panel",
                                           Color::Black()).GetObject();
    // Switched off while the cover receives its target, so that the activation below happens with
    // covered already set.
    panel.SetActive(false);
    panel.AddComponent<CanvasCover>().covered = &canvas;
    panel.SetActive(true);
    // W has been down since the earlier step and is not released in this test. The axes drop to
    // zero because of the cover, and return to (0, 1) once the panel is gone.
    Frame();
    EXPECT_FALSE(canvas.drawn);
    EXPECT_EQ(j.Axes(), (Vec2{0, 0}));
    panel.SetActive(false);
    Frame();
    EXPECT_TRUE(canvas.drawn);
    EXPECT_EQ(j.Axes(), (Vec2{0, 1}));
}

}  // namespace
