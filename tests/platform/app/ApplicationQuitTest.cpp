/*
 * Runs the whole application twice, once headless for a number of frames and once from a script
 * file, and checks that both ways of ending call OnApplicationQuit before the scene's components
 * are disabled. The watcher writes its hooks into a shared list, which is cleared before each run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDir.h"

using namespace kh;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct QuitWatcher : Component {
    KH_COMPONENT(QuitWatcher)
    void OnApplicationQuit() override { Calls().push_back("quit"); }
    void OnDisable() override { Calls().push_back("disable"); }
};

// The quit hook reaches the scene at the end of every kind of run, before the teardown.
TEST(ApplicationQuit, RunsBeforeTheTeardownAtTheEndOfAHeadlessOrScriptedRun) {
    SceneRegistry::Register(950, "QuitWatch",
                            [](World& w) { w.CreateObject("Watcher").AddComponent<QuitWatcher>(); });
    test::TempDir dir;
    std::string script = dir.Path("quit.txt");
    // The stream is a temporary, so the file is closed and complete before a run reads it.
    std::ofstream(script) << "frames 2\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"headless", {"--headless", "--frames", "3"}},
        {"script", {"--script", script}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls().clear();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--scene", "QuitWatch", "--data-dir", dir.Path()});
        CommandLine cl;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse(args, cl, error)) << error;
        Application app({"QuitWatch", "test"}, {"khutor"});
        EXPECT_EQ(app.Run(cl), 0);
        // Compared while app is still alive, so the teardown has to happen inside Run and not in
        // the destructor.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"quit", "disable"}));
    }
    Files::SetDataDirectory("");
    Log::SetFile("");
}

}  // namespace
