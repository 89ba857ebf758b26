/*
 * Drives the interface by element name and checks that clicks, held buttons and joystick holds
 * travel through the input system as finger events. Each test builds its elements on the fixture's
 * canvas, calls a UiSystem helper and then steps frames, since a queued event takes effect only
 * when a frame runs. Helpers that can fail return false and put the reason in the error string.
 * The last test reads the screen back as lists of texts and button names.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

using namespace kh;
using kh::test::UiFixture;

namespace {

using ScriptHelpers = UiFixture;

TEST_F(ScriptHelpers, ClickGoesThroughTheFingerPath) {
    Button& b = UiBuilder::CreateButton(canvas.GetObject(), "Buy", "КУПИТЬ");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    std::string error;
    ASSERT_TRUE(ui.Click("Buy", error)) << error;
    EXPECT_EQ(clicks, 0);  // queued: pressed next frame, clicked the frame after
    Frame();
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(ui.Click("Canvas/Buy", error)) << error;
    Frame(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptHelpers, ClickReportsWhyAButtonCannotBePressed) {
    struct Case {
        const char* name;
        const char* target;
        const char* errorPart;
    };
    Object& shop = canvas.GetObject();
    UiBuilder::CreateButton(shop, "Close", "x");
    Object& panel = world.CreateObject("Panel", &shop);
    UiBuilder::CreateButton(panel, "Close", "x");  // two visible "Close" buttons
    UiBuilder::CreateButton(shop, "Hidden", "x").GetObject().SetActive(false);
    Button& locked = UiBuilder::CreateButton(shop, "Locked", "x");
    locked.interactable = false;
    // Moved away from 'Under' and the sheet, so that being not interactable is the one reason to
    // refuse this button.
    locked.GetObject().GetComponent<RectTransform>()->anchoredPosition = {0, 300};
    UiBuilder::CreateButton(shop, "Under", "x").GetObject().GetComponent<RectTransform>()->anchoredPosition = {0, -300};
    // Created after 'Under' and placed at the same position, so it lies on top and takes the hit
    // meant for the button.
    UiBuilder::CreateImage(shop, "Sheet", Color::White()).GetObject().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -300}, {400, 400});
    const std::vector<Case> cases = {
        {"unknown", "Nope", "no button named 'Nope'"},
        {"hidden", "Hidden", "is hidden"},
        {"ambiguous", "Close", "several visible buttons match 'Close'"},
        {"not interactable", "Locked", "is not interactable"},
        {"covered", "Under", "covered by 'Canvas/Sheet'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ui.Click(c.target, error));
        // Only part of the message is compared, so the wording around it may change.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    std::string error;
    // The tail of Canvas/Panel/Close is enough; the canvas name may be left out.
    EXPECT_TRUE(ui.Click("Panel/Close", error)) << error;  // a path picks one of the two
    // No frame has run, so the queue still holds everything sent: the down and the up of the one
    // accepted click. The five refused clicks must add nothing.
    EXPECT_EQ(input.PendingEventCount(), 2u);
}

TEST_F(ScriptHelpers, PressAndReleaseHoldTheButtonBetweenFrames) {
    Button& gas = UiBuilder::CreateButton(canvas.GetObject(), "Gas", "");
    std::string error;
    ASSERT_TRUE(ui.Press("Gas", true, error)) << error;
    Frame(3);
    EXPECT_TRUE(gas.IsPressed());
    EXPECT_FALSE(ui.Press("Gas", true, error));  // one press at a time
    ASSERT_TRUE(ui.Press("Gas", false, error)) << error;
    Frame();
    EXPECT_FALSE(gas.IsPressed());
    // The finger is already up, so there is nothing left to release.
    EXPECT_FALSE(ui.Press("Gas", false, error));
}

TEST_F(ScriptHelpers, SeveralButtonsAreHeldAtOnceEachByItsOwnFinger) {
    // The buttons are 200 wide and span x 1500 to 1700 and 1200 to 1400, so neither covers the
    // other.
    Button& gas = ButtonAt("Gas", 1500, 100);
    Button& brake = ButtonAt("Brake", 1200, 100);
    std::string error;
    ASSERT_TRUE(ui.Press("Gas", true, error)) << error;
    ASSERT_TRUE(ui.Press("Brake", true, error)) << error;
    Frame(2);
    EXPECT_TRUE(gas.IsPressed());
    EXPECT_TRUE(brake.IsPressed());
    ASSERT_TRUE(ui.Press("Gas", false, error)) << error;
    Frame();
    EXPECT_FALSE(gas.IsPressed());
    EXPECT_TRUE(brake.IsPressed());
    ASSERT_TRUE(ui.Press("Gas", true, error)) << error;  // a freed finger is used again
    Frame();
    EXPECT_TRUE(gas.IsPressed());
}

TEST_F(ScriptHelpers, HoldJoystickPutsAFingerWhereTheAxesAre) {
    Joystick& j = UiBuilder::CreateJoystick(canvas.GetObject(), "Joystick", 300);
    std::string error;
    // The length is sqrt(0.25 + 1) = 1.118, so the axes become 0.5 / 1.118 = 0.447 and -1 / 1.118
    // = -0.894.
    ASSERT_TRUE(ui.HoldJoystick({0.5f, -1}, error)) << error;
    Frame();
    EXPECT_NEAR(j.Horizontal(), 0.4472136f, 1e-4f);  // (0.5, -1) clamped to length 1
    EXPECT_NEAR(j.Vertical(), -0.8944272f, 1e-4f);
    // Length 0.3 is within the circle, so the value passes unscaled; the held finger just moves.
    ASSERT_TRUE(ui.HoldJoystick({0, 0.3f}, error)) << error;
    Frame();
    EXPECT_NEAR(j.Vertical(), 0.3f, 1e-4f);
    // Zero axes lift the finger instead of resting it in the centre.
    ASSERT_TRUE(ui.HoldJoystick({0, 0}, error)) << error;
    Frame();
    EXPECT_FALSE(j.IsHeld());
}

TEST_F(ScriptHelpers, VisibleTextsAndButtonsInTreeOrder) {
    Object& root = canvas.GetObject();
    UiBuilder::CreateText(root, "Balance", "5000 ₽");
    UiBuilder::CreateButton(root, "Take", "ВЗЯТЬ");
    UiBuilder::CreateText(root, "Empty", "");
    // The object stays active; zero alpha alone keeps the text out of the list.
    UiBuilder::CreateText(root, "Clear", "невидимый").color.a = 0;
    UiBuilder::CreateButton(root, "Gone", "скрыто").GetObject().SetActive(false);
    Canvas& off = UiBuilder::CreateCanvas(world, "Map");
    // An undrawn canvas hides its whole content, though its button is still active.
    off.drawn = false;
    UiBuilder::CreateButton(off.GetObject(), "MapClose", "нет");
    std::vector<std::string> texts, buttons;
    ui.VisibleTexts(texts);
    ui.VisibleButtonNames(buttons);
    // A button's caption counts as a text too, so 'ВЗЯТЬ' follows the balance in creation order.
    EXPECT_EQ(texts, (std::vector<std::string>{"5000 ₽", "ВЗЯТЬ"}));
    EXPECT_EQ(buttons, (std::vector<std::string>{"Take"}));
}

}  // namespace
