/*
 * Exercises Files on a real disk: how the data directory is chosen, and how WriteAllTextAtomic
 * replaces a file. A write goes to a temporary file beside the target, named with the process id,
 * and is then renamed over it. The tests break that path at each stage, by blocked names and by
 * ending a forked child between the two steps, and check that the old text is still there. The
 * data directory depends on the environment and on a process-wide setting, so one helper restores
 * both.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDir.h"

namespace kh {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Puts the variables that choose the data directory back as they were.
class DataDirEnvironment {
public:
    // An unset variable stays nullopt, which is not the same as one set to an empty string; the
    // destructor needs the difference to put back exactly what was there.
    DataDirEnvironment() {
        for (Saved& s : saved_) {
            const char* v = std::getenv(s.name);
            if (v) s.value = v;
        }
    }
    // Runs even when an ASSERT leaves the test early. The chosen directory is cleared too, since
    // it outranks every variable and would steer later tests.
    ~DataDirEnvironment() {
        for (const Saved& s : saved_) Set(s.name, s.value);
        Files::SetDataDirectory("");
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved_[3] = {{"KHUTOR_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

TEST(FilesTest, DataDirectoryFollowsItsPrecedenceAndIsCreated) {
    DataDirEnvironment restore;
    TempDir dir;
    using Opt = std::optional<std::string>;
    struct Case {
        Opt env, chosen, xdg, home;
        std::string expected;
    };
    // Each row takes away the winner of the row above: the chosen directory, then KHUTOR_DATA_DIR,
    // then XDG_DATA_HOME, then HOME. The first two are used as given, the last two get a
    // subfolder. Row three shows that an empty variable counts as unset.
    const Case cases[] = {
        {dir.Path("env"), dir.Path("flag"), dir.Path("xdg"), dir.Path("home"), dir.Path("flag")},
        {dir.Path("env"), {}, dir.Path("xdg"), dir.Path("home"), dir.Path("env")},
        {"", {}, dir.Path("xdg"), dir.Path("home"), dir.Path("xdg") + "/khutor"},
        {{}, {}, {}, dir.Path("home"), dir.Path("home") + "/.local/share/khutor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DataDirEnvironment::Set("KHUTOR_DATA_DIR", c.env);
        DataDirEnvironment::Set("XDG_DATA_HOME", c.xdg);
        DataDirEnvironment::Set("HOME", c.home);
        // A row without a choice passes an empty string, which cancels the directory chosen by the
        // row before.
        Files::SetDataDirectory(c.chosen.value_or(""));
        EXPECT_EQ(Files::DataDirectory(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(Files::PathInData("DataInventory.json"), c.expected + "/DataInventory.json");
    }
}

TEST(FilesTest, WriteReplacesTheWholeFileAndReadsBack) {
    TempDir dir;
    std::string path = dir.Path("DataInventory.json");
    std::string text;
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_FALSE(Files::ReadAllText(path, text));

    // Longer than the text that follows, so an overwrite without truncation would leave a visible
    // tail.
    ASSERT_TRUE(
        Files::WriteAllTextAtomic(path, "{\"items\":[{\"id\":3,\"amount\":12,\"slotIndex\":0}]} — рюкзак"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "{\"items\":[]}"));
    EXPECT_TRUE(Files::Exists(path));
    ASSERT_TRUE(Files::ReadAllText(path, text));
    EXPECT_EQ(text, "{\"items\":[]}");
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
}

TEST(FilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    TempDir dir;
    std::string path = dir.Path("save.json");
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "old"));

    struct Case {
        const char* what;
        std::string target;
        std::function<void()> arrange;
    };
    // The rows fail at different stages: a folder occupies the temporary name, the parent folder
    // does not exist, and a non-empty folder stands where the rename must land.
    const Case cases[] = {
        {"temporary file cannot be made", path,
         [&] { fs::create_directory(path + ".tmp-" + std::to_string(getpid())); }},
        {"folder missing", dir.Path("missing/save.json"), [] {}},
        {"target is a folder", dir.Path("folder"),
         [&] { fs::create_directories(dir.Path("folder/inside")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        LogCapture log;
        EXPECT_FALSE(Files::WriteAllTextAtomic(c.target, "new"));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    }
    std::string text;
    ASSERT_TRUE(Files::ReadAllText(path, text));
    EXPECT_EQ(text, "old");
    EXPECT_TRUE(fs::is_directory(dir.Path("folder/inside")));
    // The last row fails only at the rename, when the temporary file already exists, so it must
    // have been removed again.
    EXPECT_FALSE(Files::Exists(dir.Path("folder.tmp-" + std::to_string(getpid()))));
}

TEST(FilesTest, KillBetweenWriteAndRenameLeavesTheOldFileLoadable) {
    TempDir dir;
    std::string path = dir.Path("DataInventory.json");
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "old"));

    pid_t pid = fork();
    if (pid == 0) {
        // The child ends after the new text is written but before it takes the target's name.
        // _exit skips destructors, so the child does not delete the folder the parent still uses.
        Files::SetBeforeRenameHookForTests([] { _exit(0); });
        Files::WriteAllTextAtomic(path, "new");
        _exit(1);  // the hook did not run
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Zero proves that the hook ran; one would mean the write returned without reaching it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string text;
    ASSERT_TRUE(Files::ReadAllText(path, text));
    EXPECT_EQ(text, "old");
    // The killed write got that far, under its own process's name: another copy writing
    // the same file at the same moment could not have shared it.
    ASSERT_TRUE(Files::ReadAllText(path + ".tmp-" + std::to_string(pid), text));
    EXPECT_EQ(text, "new");

    // The dead child's leftover must not block later writes.
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "newer"));
    ASSERT_TRUE(Files::ReadAllText(path, text));
    EXPECT_EQ(text, "newer");
    EXPECT_FALSE(Files::Exists(path + ".tmp-" + std::to_string(getpid())));
}

}  // namespace
}  // namespace kh
