/*
 * Checks that the static message call finds the manager of the current scene, shows the text for
 * the time given, then hides the panel and empties the label. Tests build a scene, send messages
 * and step the world in frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include "ManagerScene.h"
#include "platform/base/Log.h"

using namespace kh;

namespace {

// Shows a message from its start step, as many components do.
struct GreetsAtStart : Component {
    KH_COMPONENT(GreetsAtStart)
    void Start() override { MessageManager::DisplayStaticMessage("Привет", 2); }
};

struct Messages : ::testing::Test {
    World world;
    test::ManagerScene scene;
    void Run(float seconds) {
        // Adding a half before the cut rounds to the nearest frame count, so 1.6 s gives 16 frames
        // even if the division lands just under 16.
        for (int i = 0, n = int(seconds / 0.1f + 0.5f); i < n; ++i) world.Frame(0.1f);
    }
};

TEST_F(Messages, WithoutAManagerTheMessageIsLoggedAndLost) {
    world.BuildScene("empty", [](World&) {});
    LogCapture log;
    MessageManager::DisplayStaticMessage("Нет денег", 3);
    EXPECT_TRUE(log.Contains("MessageManager не найден в сцене."));
}

TEST_F(Messages, AMessageFromAnotherComponentsStartIsShown) {
    world.BuildScene("t", [&](World& w) {
        w.CreateObject("Greeter").AddComponent<GreetsAtStart>();  // before the managers in scene order
        scene.Build(w);
    });
    world.Frame(0.1f);
    EXPECT_TRUE(scene.MessageShown());
    EXPECT_EQ(scene.Message(), "Привет");
}

TEST_F(Messages, ANewMessageReplacesTheOldAndGetsItsFullTime) {
    world.BuildScene("t", [&](World& w) { scene.Build(w); });
    world.Frame(0.1f);
    MessageManager::DisplayStaticMessage("первое", 2);
    Run(1.0f);
    MessageManager::DisplayStaticMessage("второе", 3);
    EXPECT_EQ(scene.Message(), "второе");
    // The clock now stands 2.5 s after the first message but only 1.5 s into the second.
    Run(1.5f);  // past the end of the first message's time
    EXPECT_TRUE(scene.MessageShown());
    EXPECT_EQ(scene.Message(), "второе");
    Run(1.6f);  // past the second message's own three seconds
    EXPECT_FALSE(scene.MessageShown());
    EXPECT_EQ(scene.Message(), "");
}

TEST_F(Messages, TheSharedInstanceIsGoneWithItsScene) {
    world.BuildScene("t", [&](World& w) { scene.Build(w); });
    // No frame has run yet, so the instance is set during the build itself. That is what lets
    // another component's start step use it.
    EXPECT_TRUE(MessageManager::instance);
    world.BuildScene("empty", [](World&) {});
    EXPECT_FALSE(MessageManager::instance);
}

}  // namespace
