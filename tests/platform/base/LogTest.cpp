/*
 * Logs into a fresh temporary directory, then compares what LogCapture collected with what reached
 * the file and its ".1" neighbour. A capture counts each repeat of a message, while the file folds
 * repeats into one count line and moves older text aside to keep its size down.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/Log.h"

using namespace kh;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Log, CapturesNestAndTheFileRollsOverPastAMegabyte) {
    // mkdtemp rewrites the X's in place, so this has to be a writable array.
    char tmpl[] = "/tmp/khutor-log-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string path = std::string(tmpl) + "/khutor.log";
    std::ofstream(path) << std::string(2 << 20, 'x');  // an old, large log

    Log::SetFile(path);
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("MessageManager не найден в сцене.");
        EXPECT_TRUE(inner.Contains("MessageManager не найден в сцене."));
    }
    Log::Error("second");
    Log::SetFile("");
    // The inner capture does not swallow the message: the outer one holds it too, exactly once.
    EXPECT_EQ(outer.Count("MessageManager не найден в сцене."), 1u);
    EXPECT_TRUE(outer.Contains("second"));
    EXPECT_EQ(ReadFile(path), "[warning] MessageManager не найден в сцене.\n[error] second\n");
    EXPECT_EQ(ReadFile(path + ".1").size(), size_t(2 << 20));
    std::remove((path + ".1").c_str());
    std::remove(path.c_str());
    rmdir(tmpl);
}

TEST(Log, AFloodIsCountedAndTheCapHoldsAtEveryWrite) {
    char tmpl[] = "/tmp/khutor-log-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string path = std::string(tmpl) + "/khutor.log";
    Log::SetFile(path);
    {
        LogCapture capture;
        for (int i = 0; i < 41234; ++i) Log::Warning("DataInventory.json: another record skipped");
        Log::Info("done");
        EXPECT_EQ(capture.Count("DataInventory.json: another record skipped"), 41234u);
    }
    // One line in full plus 41,234 - 1 = 41,233 counted; the count comes out ahead of the next
    // different message, here "done".
    EXPECT_EQ(ReadFile(path),
              "[warning] DataInventory.json: another record skipped\n"
              "[warning] … and 41,233 more like it\n"
              "[info] done\n");

    // Distinct messages, several megabytes of them, in one run.
    const std::string line(200, 'x');
    // The number makes each line distinct, so none are folded; at about 215 bytes each they come
    // to over 6 MB.
    for (int i = 0; i < 30000; ++i) Log::Warning(line + std::to_string(i));
    Log::SetFile("");
    // The 300 spare bytes leave room for one line that crosses the cap.
    EXPECT_LE(ReadFile(path).size(), size_t(1 << 20) + 300);
    EXPECT_LE(ReadFile(path + ".1").size(), size_t(1 << 20) + 300);
    std::remove((path + ".1").c_str());
    std::remove(path.c_str());
    rmdir(tmpl);
}

}  // namespace
