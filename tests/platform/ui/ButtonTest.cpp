/*
 * Tests Button and its onClick event within the small world that UiFixture sets up. Listeners come
 * in two kinds: persistent ones, which belong to the scene and are copied with the object, and
 * runtime ones, which can be removed by id, by owner and method, or all at once. A click comes
 * from Click directly or from Tap through the input path, and Frame advances the world so that
 * destroyed objects really go. Much of the care goes into lifetimes: owners or the button itself
 * may disappear around a click.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

using namespace kh;
using kh::test::UiFixture;

namespace {

using Buttons = UiFixture;

// A component whose method can serve as a listener, so that the target can be destroyed or copied
// along with its object.
struct Counter : Component {
    KH_COMPONENT(Counter)
    int hits = 0;
    void Hit() { ++hits; }
};

TEST_F(Buttons, ListenersAddRemoveByIdentityAndRemoveAllKeepsSceneBoundOnes) {
    Button& b = ButtonAt("B", 0, 0);
    auto& owner = b.GetObject().AddComponent<Counter>();
    std::vector<std::string> log;
    b.onClick.AddPersistentListener([&] { log.push_back("scene"); });
    ListenerId first = b.onClick.AddListener([&] { log.push_back("first"); });
    b.onClick.AddListener([&] { log.push_back("second"); });
    b.onClick.AddListener(&owner, &Counter::Hit);

    EXPECT_TRUE(b.Click());
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "first", "second"}));
    EXPECT_EQ(owner.hits, 1);

    log.clear();
    EXPECT_TRUE(b.onClick.RemoveListener(first));
    // An id works once; the second removal finds nothing and says so.
    EXPECT_FALSE(b.onClick.RemoveListener(first));
    EXPECT_TRUE(b.onClick.RemoveListener(&owner, &Counter::Hit));
    b.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "second"}));
    EXPECT_EQ(owner.hits, 1);

    log.clear();
    // Clears only the runtime listeners, so the persistent one still fires and is the one left in
    // the count.
    b.onClick.RemoveAllListeners();
    b.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"scene"}));
    EXPECT_EQ(b.onClick.ListenerCount(), 1);
}

TEST_F(Buttons, AClickMayRemoveOrDestroyItsOwnButtonAndItsActionsStillRun) {
    Button& b = ButtonAt("B", 0, 0);
    // The handle turns false once the object is gone, whereas the reference b must not be used
    // after that.
    Handle<Object> button(&b.GetObject());
    std::vector<std::string> log;
    // This listener empties the list and destroys the button while the click is still being
    // delivered. The second listener must run all the same, so delivery cannot depend on the list
    // staying unchanged.
    b.onClick.AddListener([&] {
        log.push_back("reset");
        b.onClick.RemoveAllListeners();
        world.Destroy(&b.GetObject());
    });
    b.onClick.AddListener([&] { log.push_back("action"); });
    Tap({100, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "action"}));
    EXPECT_FALSE(button);  // gone at the end of the click's frame
    Tap({100, 50});        // nothing left to click
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Buttons, ListenersOfADestroyedOwnerAreDroppedAndAButtonLeftWithNoneHides) {
    struct Case {
        const char* name;
        bool closure;      // (owner, closure) rather than (owner, method)
        bool sceneBound;   // a scene-bound listener keeps the button useful
        bool pressed;      // found out by a press rather than by the next LateUpdate
    };
    const Case cases[] = {
        {"method, pressed", false, false, true},
        {"closure, pressed", true, false, true},
        {"closure, next frame", true, false, false},
        {"closure beside a scene-bound listener", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& b = ButtonAt(c.name, 0, 0);
        int sceneClicks = 0;
        if (c.sceneBound) b.onClick.AddPersistentListener([&] { ++sceneClicks; });
        Object& other = world.CreateObject("Other");
        auto& counter = other.AddComponent<Counter>();
        // Points into a component that is destroyed below. The closure is registered with its
        // owner so that it is dropped in time and never writes through a dead pointer.
        int* hits = &counter.hits;
        if (c.closure) b.onClick.AddListener(counter, [hits] { ++*hits; });
        else b.onClick.AddListener(&counter, &Counter::Hit);
        Frame();
        EXPECT_TRUE(b.GetObject().ActiveSelf());  // a live owner keeps it
        world.Destroy(&other);
        Frame();  // the owner goes at the end of this frame
        // With its only listener dropped, the press does nothing and returns false; a scene-bound
        // listener still makes it a real click.
        if (c.pressed) EXPECT_EQ(b.Click(), c.sceneBound);
        else Frame();
        EXPECT_EQ(b.onClick.RuntimeListenerCount(), 0);
        // A button with no listener left is deactivated, while a scene-bound one keeps it visible.
        EXPECT_EQ(b.GetObject().ActiveSelf(), c.sceneBound);
        EXPECT_EQ(sceneClicks, c.pressed && c.sceneBound ? 1 : 0);
    }
}

TEST_F(Buttons, RemovalByOwnerAndMethodTakesTheLatestMatch) {
    Button& b = ButtonAt("B", 0, 0);
    auto& owner = b.GetObject().AddComponent<Counter>();
    ListenerId first = b.onClick.AddListener(&owner, &Counter::Hit);
    ListenerId second = b.onClick.AddListener(&owner, &Counter::Hit);
    b.onClick.AddListener(owner, [] {});  // same owner, no method: not a match
    // Both registrations match, and the later one goes: its id then fails while the first id still
    // works. The closure has the same owner but no method, so it is the one left at the end.
    EXPECT_TRUE(b.onClick.RemoveListener(&owner, &Counter::Hit));
    EXPECT_FALSE(b.onClick.RemoveListener(second));
    EXPECT_TRUE(b.onClick.RemoveListener(first));
    EXPECT_FALSE(b.onClick.RemoveListener(&owner, &Counter::Hit));
    EXPECT_EQ(b.onClick.RuntimeListenerCount(), 1);
}

TEST_F(Buttons, CopiesKeepSceneBoundListenersRetargetedToTheCopy) {
    Object& tpl = world.CreateTemplate("SlotTemplate");
    tpl.AddComponent<RectTransform>();
    tpl.AddComponent<Image>();
    auto& counter = tpl.AddComponent<Counter>();
    auto& b = tpl.AddComponent<Button>();
    // The target is the template's own Counter. In a copy the listener must point at the copy's
    // Counter, so that clicking one slot does not act on the template.
    b.onClick.AddPersistentListener(&counter, &Counter::Hit);
    // Would fail the test if it were carried over to the copy and run by the click.
    b.onClick.AddListener([] { FAIL() << "runtime listeners are not copied"; });

    Object& copy = world.Instantiate(tpl, &canvas.GetObject());
    copy.GetComponent<Button>()->Click();
    EXPECT_EQ(copy.GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter.hits, 0);
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.RuntimeListenerCount(), 0);
}

TEST_F(Buttons, NonInteractableOrInactiveButtonDoesNotClick) {
    Button& b = ButtonAt("B", 0, 0);
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    b.interactable = false;
    EXPECT_FALSE(b.Click());
    // The tap takes the input path, which must respect the flag just as a direct Click does.
    Tap({100, 50});
    b.interactable = true;
    b.GetObject().SetActive(false);
    EXPECT_FALSE(b.Click());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, CaptionIsTheFirstChildLabelAndIconTheOwnImage) {
    Button& b = UiBuilder::CreateButton(canvas.GetObject(), "Action", "ВЗЯТЬ");
    // A hidden label must still be found, or the caption could not be changed before it is shown
    // again.
    b.Caption()->GetObject().SetActive(false);
    b.SetCaption("УСТАНОВИТЬ");
    EXPECT_EQ(b.Caption()->text, "УСТАНОВИТЬ");
    EXPECT_EQ(b.Icon(), b.GetObject().GetComponent<Image>());
}

TEST(ButtonRoles, ARoleIsOneWholeWordOfTheList) {
    struct Case {
        const char* roles;
        const char* asked;
        bool has;
    };
    // Roles are separated by spaces and compared as whole words: "back" and "pack" are both parts
    // of "backpack" but match nothing. Asking for an empty role is false even when the list has
    // words.
    const Case cases[] = {{"close", "close", true},          {"close backpack", "backpack", true},
                          {"close backpack", "close", true}, {"backpack", "back", false},
                          {"close backpack", "pack", false}, {"", "close", false},
                          {"close", "", false}};
    for (const Case& c : cases) {
        // A bare Button without an object or world is enough, since the answer depends on the role
        // text.
        Button b;
        b.role = c.roles;
        EXPECT_EQ(b.HasRole(c.asked), c.has) << "'" << c.roles << "' has '" << c.asked << "'";
    }
}

}  // namespace
