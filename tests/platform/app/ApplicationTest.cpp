// The application's hold on the data directory and its orderly end on a quit signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {
namespace {

constexpr int kSceneIndex = 90;
constexpr const char* kSceneName = "ApplicationTest";

// Writes a key in every frame without flushing it, and is sent `signal` in its third.
class Writer : public Component {
public:
    KH_COMPONENT(Writer)
    static inline int signal = SIGTERM;
    int frames = 0;
    void Update() override {
        PreferenceStore::SetInt("Frames", ++frames);
        if (frames == 3) ::kill(::getpid(), signal);
    }
    void OnApplicationQuit() override { PreferenceStore::SetInt("QuitHookRan", 1); }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRegistry::Register(kSceneIndex, kSceneName,
                                [](World& w) { w.CreateObject("Writer").AddComponent<Writer>(); });
        char pattern[] = "/tmp/khutor-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        cl.headless = true;
        cl.frames = 1000000;
        cl.dataDir = dir;
    }
    void TearDown() override {
        PreferenceStore::Close();
        Files::SetDataDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    int Run() {
        Application app({kSceneName, "test"}, {"khutor"});
        return app.Run(cl);
    }
    // Runs the game in a child process, as a second program would; its wait status.
    int RunInChild() {
        pid_t pid = fork();
        if (pid == 0) _exit(Run());
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }

    std::string dir;
    CommandLine cl;
};

TEST_F(ApplicationTest, ASecondCopyOnTheSameDataDirectoryIsRefusedAtStart) {
    // The first copy: any process that holds the lock file.
    int holder = ::open((dir + "/" + DataDirectoryLock::kFileName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    ASSERT_EQ(::write(holder, "4242\n", 5), 5);
    cl.frames = 1;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), Application::kExitDataDirectoryBusy);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("another copy of the game (process 4242) is already using " + dir), std::string::npos) << said;
    EXPECT_FALSE(Files::Exists(dir + "/prefs.db"));  // nothing of the store was touched

    ::close(holder);  // the first copy ended, however it ended
    EXPECT_EQ(Run(), 0);
}

TEST_F(ApplicationTest, SigtermFinishesTheFrameRunsTheQuitHooksAndFlushes) {
    Writer::signal = SIGTERM;
    int status = RunInChild();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The next start finds what was written in the frame the signal came in.
    ASSERT_TRUE(PreferenceStore::Open(dir + "/prefs.db"));
    EXPECT_EQ(PreferenceStore::GetInt("Frames"), 3);
    EXPECT_EQ(PreferenceStore::GetInt("QuitHookRan"), 1);
}

TEST_F(ApplicationTest, AKillLosesOnlyTheFrameInFlight) {
    Writer::signal = SIGKILL;
    ASSERT_TRUE(WIFSIGNALED(RunInChild()));
    ASSERT_TRUE(PreferenceStore::Open(dir + "/prefs.db"));
    EXPECT_EQ(PreferenceStore::GetInt("Frames"), 2);  // flushed at the end of frame 2
    EXPECT_FALSE(PreferenceStore::HasKey("QuitHookRan"));
}

}  // namespace
}  // namespace kh
